#pragma once

/// True for the control characters, U+0000-001F and U+007F-009F, which every
/// list shows as spaces.
constexpr bool Is_Control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
