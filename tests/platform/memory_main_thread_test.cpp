#include "platform/memory_main_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::MemoryMainThreadQueue;

// The queue's whole point: nothing runs until the test says so, and then in order.
TEST(MemoryMainThread, StepsWaitForTheTestAndRunInTheOrderPosted) {
  MemoryMainThreadQueue queue;
  std::vector<std::string> ran;
  std::thread worker([&] {
    for (const char* name : {"first", "second", "third"})
      queue.post([&ran, name] { ran.emplace_back(name); });
  });
  worker.join();
  EXPECT_EQ(queue.pending(), 3u);
  EXPECT_TRUE(ran.empty());
  ASSERT_TRUE(queue.run_next());
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_EQ(queue.run_posted(), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_FALSE(queue.run_next());
}

TEST(MemoryMainThread, AStepMayPostAnotherThatRunsAfterIt) {
  MemoryMainThreadQueue queue;
  std::vector<int> ran;
  queue.post([&] {
    ran.push_back(1);
    queue.post([&] { ran.push_back(3); });
  });
  queue.post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.run_posted(), 3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MemoryMainThread, WaitForPostReturnsOnceAWorkerHasPosted) {
  MemoryMainThreadQueue queue;
  EXPECT_FALSE(queue.wait_for_post(std::chrono::milliseconds(1)));
  bool ran = false;
  std::thread worker([&] { queue.post([&] { ran = true; }); });
  // A guard against a hang, not a timing check.
  ASSERT_TRUE(queue.wait_for_post(std::chrono::seconds(60)));
  worker.join();
  EXPECT_FALSE(ran);
  queue.run_posted();
  EXPECT_TRUE(ran);
}

}  // namespace
