#pragma once
// The tables of the Unicode Character Database that
// text/generate_unicode_tables.py writes into unicode_tables.cpp. Each is a
// list of ranges of code points sorted by their first, none overlapping,
// that leaves out the code points of its most common value;
// unicode_properties.cpp looks code points up in them.

#include <cstddef>

#include "text/unicode_values.h"

namespace qx {

// The Unicode version the tables come from, such as "17.0.0".
extern const char kUnicodeVersion[];

template <typename Value>
struct ValuedRange {
    char32_t first, last;
    Value value;
};

struct CodePointRange {
    char32_t first, last;
};

template <typename Range>
struct RangeTable {
    const Range* ranges;
    std::size_t size;
};

extern const RangeTable<ValuedRange<GraphemeBreak>> kGraphemeBreaks;            // the rest are Other
extern const RangeTable<ValuedRange<IndicConjunctBreak>> kIndicConjunctBreaks;  // the rest are None
extern const RangeTable<CodePointRange> kExtendedPictographic;
extern const RangeTable<CodePointRange> kLettersAndDigits;
extern const RangeTable<ValuedRange<WidthClass>> kWidthClasses;  // the rest are Narrow

}  // namespace qx
