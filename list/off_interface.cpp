/*
 * Runs work on a worker thread while the calling thread waits on a condition variable. Every
 * EventPace it wakes to handle window events until the worker sets done.
 */
#include "list/off_interface.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

/// How long window events may wait while the work runs.
constexpr std::chrono::milliseconds EventPace{10};

}  // namespace

void Run_OffInterface(const std::function<void()>& work, const std::function<void()>& process_events,
                      const std::function<void(bool)>& waiting) {
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  std::thread worker;
  try {
    worker = std::thread([&] {
      work();
      // done is set under the lock, so the waiting predicate cannot miss the notify.
      std::lock_guard hold(lock);
      done = true;
      finished.notify_one();
    });
  } catch (const std::system_error&) {
    work();
    return;
  }
  if (waiting) waiting(true);
  {
    std::unique_lock hold(lock);
    // Without process_events this blocks until done, and the loop below then ends at once.
    if (!process_events) finished.wait(hold, [&] { return done; });
    while (!finished.wait_for(hold, EventPace, [&] { return done; })) {
      // Unlocked while events run, so the worker can set done meanwhile.
      hold.unlock();
      process_events();
      hold.lock();
    }
  }
  if (waiting) waiting(false);
  worker.join();
}
