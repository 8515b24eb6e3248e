/*
 * Builds each sink's shown text: trimmed first, then cut at its first NUL.
 */
#include "list/status_sink.h"

#include "list/text_cleaning.h"

std::u16string Shown_Text(const std::u16string& text) { return Cut_AtNull(Trim_Spaces(text)); }
