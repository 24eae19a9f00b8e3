/*
 * Provokes failing opens and a failing close through the record classes and checks that the thrown
 * Failure carries the system's own wording. One table of paths and expected reasons serves both
 * the writing and the reading test; for these the error name and the path are checked too. The
 * last test covers how a reason is joined to a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "textio/records.h"
#include "textio/system_reason.h"

namespace textio {
namespace {

// The constants below are built from this one at start-up in order of definition, so it must stay
// first.
const std::string kData = std::string(LUMORRA_TEST_DATA) + "/textio/";
// Paths the system refuses to open, also for root: nothing is ever created there.
const std::string kFolder = kData.substr(0, kData.size() - 1);
const std::string kUnderAFile = kData + "byte26_ends_file.dat/x.dat";
const std::string kMissing = kData + "no_such_folder/x.dat";

struct Case {
  std::string path, reason;
};
const Case kRefused[] = {{kFolder, "Is a directory"},
                         {kUnderAFile, "Not a directory"},
                         {kMissing, "No such file or directory"}};

// The failure that act throws, or nothing.
template <typename Act>
std::optional<Failure> failure_of(Act act) {
  // An exception of another type passes through and fails the test.
  try {
    act();
  } catch (const Failure& f) {
    return f;
  }
  return std::nullopt;
}

TEST(FileFailure, AFileThatCannotBeCreatedCarriesTheSystemsReason) {
  for (const Case& c : kRefused) {
    const auto f = failure_of([&] { RecordSink::create_file(c.path, kChannelExport); });
    ASSERT_TRUE(f) << c.path;
    EXPECT_EQ(f->name(), kWriteError) << c.path;
    EXPECT_EQ(f->reason(), c.reason) << c.path;
    EXPECT_EQ(f->file(), c.path);
  }
  // create_file must not make the absent folder on the way.
  EXPECT_FALSE(std::filesystem::exists(kMissing));
}

TEST(FileFailure, AFileThatCannotBeReadCarriesTheSystemsReason) {
  for (const Case& c : kRefused) {
    const auto f = failure_of([&] { RecordSource::open_file(c.path, kChannelStructure); });
    ASSERT_TRUE(f) << c.path;
    EXPECT_EQ(f->name(), kFileNotFound) << c.path;
    EXPECT_EQ(f->reason(), c.reason) << c.path;
    EXPECT_EQ(path_reason(c.path), c.reason);
  }
  // A file that can be read has no reason to give.
  EXPECT_EQ(path_reason(kData + "byte26_ends_file.dat"), "");
}

// A full disk shows only when the buffered records reach it, at the close.
TEST(FileFailure, AFullDeviceIsReportedWhenTheFileIsClosed) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  RecordSink sink = RecordSink::create_file("/dev/full", kChannelExport);
  sink.put("x");
  sink.end_record();
  const auto f = failure_of([&] { sink.close(); });
  ASSERT_TRUE(f);
  EXPECT_EQ(f->reason(), "No space left on device");
}

TEST(FileFailure, TheReasonFollowsTheTextAsASentenceOfItsOwn) {
  // The reason comes without a full stop and gets one; an empty reason leaves the text unchanged.
  EXPECT_EQ(with_reason("Could not write x.", "Permission denied"),
            "Could not write x. Permission denied.");
  EXPECT_EQ(with_reason("Could not write x.", ""), "Could not write x.");
  EXPECT_EQ(system_reason(0), "");
}

}  // namespace
}  // namespace textio
