#pragma once
#include <cstdint>

/// A yes/no value as the program keeps it: a 16-bit number that is either
/// True (-1) or False (0); tests compare with exactly these two values.
using Flag = int16_t;
constexpr Flag True = -1;
constexpr Flag False = 0;
