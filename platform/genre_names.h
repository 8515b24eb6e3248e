#pragma once
#include <string>

/// The name of ID3v1 genre number n ("Pop" for 13), the one genre table of
/// the program, shared by ID3v1 genre bytes and numbered ID3v2 genres; empty
/// for a number the table does not hold (255 means "none").
std::u16string Genre_Name(int n);
