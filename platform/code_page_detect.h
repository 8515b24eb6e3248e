#pragma once
#include <string_view>
#include <vector>

// The code page of a folder's eight-bit tag texts, guessed from their bytes.
// One title is too short to tell a language by, so a folder's texts are
// judged together: the ID3v1 texts of its files and the ID3v2 texts marked
// ISO-8859-1, each as the tag holds it, without its zero or space fill.

/// The Windows code page the texts of one folder are most likely in: one the
/// program opens (874, 932, 936, 949, 950, 1250-1258). 0 when every byte is
/// ASCII, when the texts are too few or too mixed to tell, when they are
/// UTF-8 (what UTF-8 in an eight-bit field means is the caller's to decide),
/// and when they are in a character set the program cannot decode, KOI8-R or
/// ISO-8859-5 say, even one that shares the page's script. The texts of a
/// single file are often too short: they may give 0 or, now and then, the
/// page of another language. At most the first 2 KiB of distinct texts count.
int Detect_CodePage(const std::vector<std::string_view>& texts);
