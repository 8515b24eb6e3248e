#pragma once

/// Undoes Start_Up in reverse and destroys the windows; the event loop then ends.
void Shut_Down();
