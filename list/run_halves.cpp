/*
 * Starts half(1) on a new thread, or runs it inline when none starts.
 */
#include "list/run_halves.h"

#include <system_error>
#include <thread>

void Run_Halves(const std::function<void(int half)>& half) {
  std::thread other;
  try {
    other = std::thread(half, 1);
  } catch (const std::system_error&) {
    half(1);
  }
  half(0);
  if (other.joinable()) other.join();
}
