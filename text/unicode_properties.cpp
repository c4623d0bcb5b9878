/*
 * Answers each property question from one sorted table: a shared search finds the only range that
 * could hold the code point, and a miss means false or the table's default value.
 */
#include "text/unicode_properties.h"

#include <algorithm>

#include "text/unicode_tables.h"

namespace qx {

namespace {

// The range that holds a code point, or nullptr.
template <typename Range>
const Range* rangeHolding(const RangeTable<Range>& table, char32_t codePoint) {
    const Range* begin = table.ranges;
    // Finds the first range that starts past the code point, so only the one before can hold it.
    // With ranges 10-20 and 30-40, 25 stops at the second, then fails against 20.
    const Range* after = std::upper_bound(begin, begin + table.size, codePoint,
                                          [](char32_t c, const Range& range) { return c < range.first; });
    // Also covers an empty table; stepping back from here would leave the array.
    if (after == begin) return nullptr;
    const Range* holder = after - 1;
    return codePoint <= holder->last ? holder : nullptr;
}

// The caller's leftOut must be the value that table omits, since a gap is its only trace.
template <typename Value>
Value valueOf(const RangeTable<ValuedRange<Value>>& table, char32_t codePoint, Value leftOut) {
    const auto* range = rangeHolding(table, codePoint);
    return range ? range->value : leftOut;
}

}  // namespace

GraphemeBreak graphemeBreakOf(char32_t codePoint) {
    return valueOf(kGraphemeBreaks, codePoint, GraphemeBreak::Other);
}

IndicConjunctBreak indicConjunctBreakOf(char32_t codePoint) {
    return valueOf(kIndicConjunctBreaks, codePoint, IndicConjunctBreak::None);
}

bool isExtendedPictographic(char32_t codePoint) {
    return rangeHolding(kExtendedPictographic, codePoint) != nullptr;
}

bool isLetterOrDigit(char32_t codePoint) { return rangeHolding(kLettersAndDigits, codePoint) != nullptr; }

WidthClass widthClassOf(char32_t codePoint) {
    return valueOf(kWidthClasses, codePoint, WidthClass::Narrow);
}

}  // namespace qx
