#include "list/status_sink.h"

#include "list/text_cleaning.h"

StatusSink Status{};

std::u16string Shown_Text(const std::u16string& text) { return Cut_AtNull(Trim_Spaces(text)); }

void Tell_CannotRead(const std::string& path, const std::string& reason) {
  if (Status.Cannot_Read) Status.Cannot_Read(path, reason);
}
