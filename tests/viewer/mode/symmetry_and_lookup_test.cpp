/*
 * Covers how a symmetry file is named from its order, found and read. The lookup tries the data
 * folder first and asks for the installation folder only if that fails; a counter in the callback
 * shows whether it was asked. Failures come in three types: SymmetryFileUnreadable when no file
 * opens, textio::Failure when one ends early, and LoadRefusal when the lookup finds none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "textio/records.h"
#include "viewer/mode/file_lookup.h"
#include "viewer/mode/load_refusal.h"
#include "viewer/mode/symmetry_file.h"

namespace viewer {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";

TEST(SymmetryFile, Names) {
  EXPECT_EQ(symmetry_file_name(0), "nosym.txt");
  EXPECT_EQ(symmetry_file_name(6), "c6v.txt");
  EXPECT_EQ(symmetry_file_name(12), "c12v.txt");
  // A negative order is put into the name as it stands.
  EXPECT_EQ(symmetry_file_name(-3), "c-3v.txt");
}

TEST(SymmetryFile, ReadsClasses) {
  const SymmetryTable t = read_symmetry_table(kData + "c12v.txt", "");
  EXPECT_EQ(t.class_count, 4);
  EXPECT_EQ(t.header_value, 1);
  // Entries 1 and 3 are indexed below, so a wrong size must stop the test here.
  ASSERT_EQ(t.classes.size(), 4u);
  EXPECT_EQ(t.classes[1].member_count, 12);
  EXPECT_EQ(t.classes[3].mirror_parity_1, 2);
  EXPECT_EQ(t.classes[3].mirror_parity_2, 1);
}

TEST(SymmetryFile, FallsBackToTheInstallationFolder) {
  const SymmetryTable t = read_symmetry_table("nosym.txt", kData);
  EXPECT_EQ(t.class_count, 1);
  // The text names the last name tried: no error file holds more.
  for (const std::string folder : {"", kData.c_str()}) {
    // With an empty folder the expected text names plain absent.txt; with kData it names the full
    // path there.
    try {
      read_symmetry_table("absent.txt", folder);
      FAIL();
    } catch (const SymmetryFileUnreadable& e) {
      EXPECT_EQ(std::string(e.what()),
                "Error while loading symmetry file " + folder + "absent.txt.");
    }
  }
}

TEST(SymmetryFile, TruncatedFileFailsOnChannelTen) {
  try {
    read_symmetry_table(kData + "truncated_symmetry.txt", "");
    FAIL();
  } catch (const textio::Failure& e) {
    EXPECT_EQ(e.name(), textio::kEndOfFile);
    EXPECT_EQ(e.channel(), textio::kChannelStructure);
  }
}

TEST(BareName, EitherSeparator) {
  EXPECT_EQ(bare_file_name("C:\\fibres\\run1\\pos.txt"), "pos.txt");
  EXPECT_EQ(bare_file_name("runs/a\\b/pos.txt"), "pos.txt");
  EXPECT_EQ(bare_file_name("pos.txt"), "pos.txt");
  // Nothing follows the last separator, so the name is empty.
  EXPECT_EQ(bare_file_name("dir/"), "");
}

// The installation folder as the key names it, asked for only when needed.
std::function<std::string()> folder_of_key(std::string folder, int& asked) {
  // The folder is copied into the callback, but the counter is held by reference and must outlive
  // it.
  return [folder, &asked] {
    ++asked;
    return folder;
  };
}

TEST(SymmetryLookup, FromDataThenInstallationFolder) {
  int asked = 0;
  EXPECT_EQ(find_symmetry_file(kData, folder_of_key(kData, asked), 12), kData + "c12v.txt");
  EXPECT_EQ(asked, 0);
  // Relies on the temporary folder holding no nosym.txt, so that the search goes on to the
  // installation folder.
  EXPECT_EQ(find_symmetry_file(testing::TempDir() + "/", folder_of_key(kData, asked), 0),
            kData + "nosym.txt");
  EXPECT_EQ(asked, 1);
}

TEST(SymmetryLookup, MissingSymmetryFileIsRefused) {
  int asked = 0;
  try {
    find_symmetry_file(testing::TempDir() + "/", folder_of_key(kData, asked), 7);
    FAIL();
  } catch (const LoadRefusal& refusal) {
    EXPECT_EQ(refusal.text,
              "The symmetry file c7v.txt could not be found. No such file or directory.");
    EXPECT_EQ(refusal.caption, "Lumorra Error:");
    EXPECT_TRUE(refusal.error_icon);
  }
}

TEST(SymmetryLookup, AFolderOfTheFilesNameIsNoFile) {
  const std::string data = testing::TempDir() + "/folders_named_like_files/";
  // Creates a directory called nosym.txt, which a bare existence check would accept; the lookup
  // must pass over it.
  std::filesystem::create_directories(data + "nosym.txt");
  int asked = 0;
  EXPECT_EQ(find_symmetry_file(data, folder_of_key(kData, asked), 0), kData + "nosym.txt");
}

TEST(SymmetryLookup, WithoutAnInstallationFolder) {
  int asked = 0;
  EXPECT_THROW(find_symmetry_file(testing::TempDir() + "/", folder_of_key("", asked), 6),
               LoadRefusal);
  // Here there is no callback at all. Calling an empty std::function would throw
  // std::bad_function_call, so the lookup has to check for one before asking.
  EXPECT_THROW(find_symmetry_file(testing::TempDir() + "/", {}, 6), LoadRefusal);
}

}  // namespace
}  // namespace viewer
