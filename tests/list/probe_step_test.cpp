#include "platform/probe_step.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/list/fixtures.h"

namespace {

TEST(ProbeStep, AnEntryMeasuredAsAFileAndOpenedAsAFifoIsClosedUnread) {
  // Between the measure and the open the entry became a FIFO with a writer:
  // a read would wait for the writer for ever. The open file is measured
  // again first, and the FIFO is passed over.
  ScopedTempDir dir;
  const std::string fifo = dir.Path + "swapped.mp3";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    ProbeSlot slot{AT_FDCWD, fifo.c_str(), ProbeOutcome::Pending, 0, {}};
    ProbeWorker worker;
    ProbeState state;
    Probe_Begin(state, slot, false);
    if (state.Next != ProbeCall::Measure) _exit(2);
    // The measure found a regular file of 1,000 bytes.
    state.Attributes.stx_mode = S_IFREG | 0644;
    state.Attributes.stx_size = 1000;
    Probe_Advance(state, 0, worker);
    if (state.Next != ProbeCall::Open) _exit(3);
    Probe_Finish(state, worker);
    _exit(slot.Outcome == ProbeOutcome::NotRegular ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  close(writer);
  ASSERT_TRUE(WIFEXITED(status)) << "the probe hung on the FIFO";
  EXPECT_EQ(0, WEXITSTATUS(status)) << "2, 3: the steps went otherwise; 4: not passed over";
}

TEST(ProbeStep, CallsTheSystemInterruptsAreTriedAgainABoundedNumberOfTimes) {
  ScopedTempDir dir;
  Write_File(dir.Path + "a.mp3", std::string(300, 'x') + Tag_Bytes("T", "A"));
  const std::string path = dir.Path + "a.mp3";
  const struct {
    int Answers;  ///< how many EINTR or EAGAIN answers the read gets before a real one
    int Error;
    ProbeOutcome Expected;
  } cases[] = {
      {1, EINTR, ProbeOutcome::Tagged},
      {ProbeRetries, EAGAIN, ProbeOutcome::Tagged},
      {ProbeRetries + 1, EINTR, ProbeOutcome::Failed},  // named, never tried for ever
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answers);
    ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
    ProbeWorker worker;
    ProbeState state;
    Probe_Begin(state, slot);
    int answered = 0;
    while (state.Next != ProbeCall::Done) {
      const bool interrupt = state.Next == ProbeCall::Read && answered < c.Answers;
      answered += interrupt;
      Probe_Advance(state, interrupt ? -c.Error : Probe_CallBlocking(state), worker);
    }
    EXPECT_EQ(c.Expected, slot.Outcome);
    if (c.Expected == ProbeOutcome::Failed) {
      EXPECT_EQ(c.Error, slot.Error);
    }
  }
}

TEST(ProbeStep, AReadThatEndsEarlyIsAFailureUnlessTheFileShrank) {
  ScopedTempDir dir;
  const std::string path = dir.Path + "a.mp3";
  for (const bool shrunk : {false, true}) {
    SCOPED_TRACE(shrunk ? "the file shrank" : "the file stayed whole");
    Write_File(path, std::string(300, 'x') + Tag_Bytes("T", "A"));
    ProbeSlot slot{AT_FDCWD, path.c_str(), ProbeOutcome::Pending, 0, {}};
    ProbeWorker worker;
    ProbeState state;
    Probe_Begin(state, slot);
    while (state.Next != ProbeCall::Read) Probe_Advance(state, Probe_CallBlocking(state), worker);
    if (shrunk) {
      ASSERT_EQ(0, truncate(path.c_str(), 100));
    }
    // A share that answers a read with no bytes where the file has them.
    Probe_Advance(state, shrunk ? Probe_CallBlocking(state) : 0, worker);
    Probe_Finish(state, worker);
    EXPECT_EQ(shrunk ? ProbeOutcome::TooShort : ProbeOutcome::Failed, slot.Outcome);
    EXPECT_EQ(shrunk ? 0 : EIO, slot.Error);
  }
}

}  // namespace
