/*
 * Defines the interface flags and the go animation step with their starting values.
 */
#include "ui/interface_state.h"

std::atomic<Flag> MainActive{True};
std::atomic<Flag> AboutShown{False};
std::atomic<int16_t> BlurFrame{0};
