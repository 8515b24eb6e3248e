#pragma once
#include <string>
#include <string_view>

// Widths of text in a terminal, by the C library's character widths in UTF-8.

/// The terminal cells character c takes: 2 for East Asian wide and fullwidth
/// characters, 0 for combining marks and other zero-width characters, 1 for
/// every other character (control characters included: they are written as spaces).
int Char_Cells(char32_t c);

/// The cells the whole text takes.
size_t Text_Cells(std::u16string_view text);

/// How many UTF-16 units of text's start fit in cells terminal cells: up to
/// the last character that fits whole, with the combining marks that follow
/// it (a wide character that would straddle the edge is left out, and so is
/// all after it); taken is set to the cells they take.
size_t Units_InCells(std::u16string_view text, size_t cells, size_t& taken);

/// The UTF-8 of text taking exactly cells terminal cells: the units that fit
/// (Units_InCells) filled with spaces. Control characters are written as spaces.
std::string Utf8_FitCells(std::u16string_view text, size_t cells);
