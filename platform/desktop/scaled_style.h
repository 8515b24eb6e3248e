#pragma once
// The toolkit's own widgets (lists, drop-downs, message boxes) on a dense
// screen: with the toolkit's scaling off, their measures grow with the
// windows' whole factor by this style.
class QStyle;

/// base with every pixel measure (frames, scroll bars, icons, margins)
/// factor times its own; the style takes base over.
QStyle* Scaled_Style(QStyle* base, int factor);
