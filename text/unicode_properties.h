#pragma once
// Properties of code points from the Unicode Character Database. Each lookup
// is a binary search over the ranges of one property (from about 150 to
// about 1,400) in the tables that text/generate_unicode_tables.py writes
// (unicode_tables.cpp), and allocates nothing.

#include "text/unicode_values.h"

namespace qx {

// The Grapheme_Cluster_Break property: how a code point takes part in the
// rules that split text into the characters a reader sees.
GraphemeBreak graphemeBreakOf(char32_t codePoint);

// The Indic_Conjunct_Break property: what a code point is to the joining
// of consonants into a conjunct.
IndicConjunctBreak indicConjunctBreakOf(char32_t codePoint);

// Extended_Pictographic: emoji and the symbols that may yet become emoji,
// the characters a zero-width joiner joins into one picture.
bool isExtendedPictographic(char32_t codePoint);

// General_Category L or N: a letter or a digit of any script, what the
// line editor's words are made of.
bool isLetterOrDigit(char32_t codePoint);

// The columns a terminal gives a code point on its own (see WidthClass).
WidthClass widthClassOf(char32_t codePoint);

}  // namespace qx
