#include "list/off_interface.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "list/status_sink.h"

std::atomic<Flag> WaitingOnReads{False};

namespace {

/// How long window events may wait while the work runs.
constexpr std::chrono::milliseconds EventPace{10};

}  // namespace

void Run_OffInterface(const std::function<void()>& work) {
  void (*const process_events)() = Status.Process_Events;
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  Status.Process_Events = nullptr;
  std::thread worker;
  try {
    worker = std::thread([&] {
      work();
      std::lock_guard hold(lock);
      done = true;
      finished.notify_one();
    });
  } catch (const std::system_error&) {
    work();
    Status.Process_Events = process_events;
    return;
  }
  WaitingOnReads = True;
  {
    std::unique_lock hold(lock);
    if (!process_events) finished.wait(hold, [&] { return done; });
    while (!finished.wait_for(hold, EventPace, [&] { return done; })) {
      hold.unlock();
      process_events();
      hold.lock();
    }
  }
  WaitingOnReads = False;
  worker.join();
  Status.Process_Events = process_events;
}
