#pragma once
#include <cstdint>

#include "platform/desktop/window.h"

// A chain of window procedures per window, through which the platform hands
// each window its activation changes. The program can put its own procedure
// in front and must pass every message on to the one it replaced.

/// A window procedure: window, message, and its two parameters; returns the
/// message's result.
using WindowProc = int32_t (*)(int32_t window, uint32_t msg, int32_t wparam, int32_t lparam);

constexpr uint32_t Msg_Activate = 0x0006;  ///< wparam is one of the three below
constexpr int32_t Activate_Inactive = 0;
constexpr int32_t Activate_Active = 1;
constexpr int32_t Activate_ClickActive = 2;

/// Installs proc as the window's procedure; returns the one it replaces
/// (the platform's own at first), or null for an unknown window.
WindowProc Set_Window_Proc(WindowId window, WindowProc proc);

/// Hands a message to proc and returns its result; 0 when proc is null.
int32_t Call_Window_Proc(WindowProc proc, int32_t window, uint32_t msg, int32_t wparam,
                         int32_t lparam);

/// Sends a message to the window's current procedure; 0 for an unknown window.
int32_t Send_Window_Message(WindowId window, uint32_t msg, int32_t wparam, int32_t lparam);
