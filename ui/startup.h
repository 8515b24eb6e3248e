#pragma once

/// Creates the windows with their events, places and shows them, starts the
/// redraw, takes over the selection colours and the list job's status
/// reports. Runs once, first.
void Start_Up();
