// The drive lists' volumes with a mount that never answers among them; run by
// stale_mount_test.sh, which mounts one and names it in STALE_MOUNT.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "platform/desktop/volumes.h"

namespace {

// Lists the volumes on a thread that may be abandoned: a listing that waits
// on the silent mount would otherwise hold the test for good.
bool Listed_In_Time(std::vector<std::string>& mounts) {
  auto promise = std::make_shared<std::promise<std::vector<std::string>>>();
  std::future<std::vector<std::string>> listing = promise->get_future();
  std::thread([promise] { promise->set_value(Mounted_Volumes()); }).detach();
  if (listing.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return false;
  mounts = listing.get();
  return true;
}

bool Has(const std::vector<std::string>& mounts, const std::string& mount) {
  return std::find(mounts.begin(), mounts.end(), mount) != mounts.end();
}

TEST(StaleMount, VolumesAreListedWithoutTheOneThatNeverAnswers) {
  const char* stale = std::getenv("STALE_MOUNT");
  if (!stale) GTEST_SKIP() << "needs a silent mount: run stale_mount_test.sh";
  // The second listing finds the first question still open and does not ask again.
  for (const char* round : {"first listing", "second listing"}) {
    SCOPED_TRACE(round);
    std::vector<std::string> mounts;
    ASSERT_TRUE(Listed_In_Time(mounts)) << "the listing waits on " << stale;
    EXPECT_TRUE(Has(mounts, "/"));
    EXPECT_FALSE(Has(mounts, stale));
  }
  // Which volume holds a path comes from the mount table alone.
  EXPECT_EQ(Volume_Of(std::string(stale) + "/song.mp3"), stale);
}

}  // namespace
