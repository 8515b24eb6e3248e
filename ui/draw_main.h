#pragma once

/// Composes the main window's whole image from the interface state and shows
/// it. Runs on the periodic timer's thread as well as on the interface thread.
void Draw_Main();
