#pragma once
#include <string>

#include "platform/desktop/window.h"

// The modal message box.

enum MessageIcon : int16_t {
  Message_Critical,  ///< the stop sign
};

/// Shows text (lines broken by "\r\n") under title with an OK button over
/// owner, and returns once the user has dismissed it; meanwhile no other
/// window of the program takes input.
void Show_Message(WindowId owner, const std::u16string& text, const std::u16string& title,
                  MessageIcon icon);
