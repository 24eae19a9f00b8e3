#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scripted_message_boxes.h"
#include "tests/platform/temp_registry.h"
#include "textio/records.h"
#include "viewer/mode/file_lookup.h"
#include "viewer/mode/install_folder.h"
#include "viewer/mode/symmetry_file.h"

namespace viewer {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";

TEST(SymmetryFile, Names) {
  EXPECT_EQ(symmetry_file_name(0), "nosym.txt");
  EXPECT_EQ(symmetry_file_name(6), "c6v.txt");
  EXPECT_EQ(symmetry_file_name(12), "c12v.txt");
  EXPECT_EQ(symmetry_file_name(-3), "c-3v.txt");
}

TEST(SymmetryFile, ReadsClasses) {
  const SymmetryTable t = read_symmetry_table(kData + "c12v.txt", "");
  EXPECT_EQ(t.class_count, 4);
  EXPECT_EQ(t.header_value, 1);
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
  EXPECT_EQ(bare_file_name("dir/"), "");
}

TEST(InstallFolder, FromTheInstalledText) {
  EXPECT_EQ(install_folder_from("\"/opt/brelm\""), "/opt/brelm/");
  EXPECT_EQ(install_folder_from("\"/opt/brelm  \"tail"), "/opt/brelm/");
  EXPECT_EQ(install_folder_from("/opt/brelm"), "/");  // no quote at all
  EXPECT_EQ(install_folder_from("\"\""), "/");
  EXPECT_EQ(install_folder_from("   "), "");
  EXPECT_EQ(install_folder_from(""), "");
}

class WithRegistry : public TempRegistry {
 protected:
  void use_platform() { state_.message_boxes = &boxes_; }
  ViewerState state_;
  platform::ScriptedMessageBoxes boxes_;
};

TEST_F(WithRegistry, LaterValuesReplaceEarlierOnes) {
  write_registry("Installed=\"/first\"\nDefaultDir=/home\nInstalled  =\"/second\"\n");
  read_install_folder(state_);
  EXPECT_EQ(state_.files.install_folder, "/second/");
}

TEST_F(WithRegistry, OverlongDataEndsTheEnumeration) {
  write_registry("Other=" + std::string(512, 'x') + "\nInstalled=\"/opt/brelm\"\n");
  read_install_folder(state_);
  EXPECT_EQ(state_.files.install_folder, "");
}

TEST_F(WithRegistry, MissingKeyLeavesTheFolderBlank) {
  setenv("BRELM_REGISTRY_FILE", (testing::TempDir() + "/no_registry_here").c_str(), 1);
  state_.files.install_folder = "/stale/";
  read_install_folder(state_);
  EXPECT_EQ(state_.files.install_folder, "");
}

TEST_F(WithRegistry, SymmetryFileFromDataThenInstallationFolder) {
  use_platform();
  write_registry("Installed=\"" + kData.substr(0, kData.size() - 1) + "\"\n");
  state_.files.data_folder = kData;
  EXPECT_EQ(find_symmetry_file(state_, 12), kData + "c12v.txt");
  state_.files.data_folder = testing::TempDir() + "/";
  EXPECT_EQ(find_symmetry_file(state_, 0), kData + "nosym.txt");
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(WithRegistry, MissingSymmetryFileIsReported) {
  use_platform();
  write_registry("Installed=\"" + kData.substr(0, kData.size() - 1) + "\"\n");
  state_.files.data_folder = testing::TempDir() + "/";
  EXPECT_FALSE(find_symmetry_file(state_, 7).has_value());
  ASSERT_EQ(boxes_.requests.size(), 1u);
  EXPECT_EQ(boxes_.requests[0].text,
            "The symmetry file c7v.txt could not be found. No such file or directory.");
  EXPECT_EQ(boxes_.requests[0].caption, "Lumorra Error:");
  EXPECT_EQ(boxes_.requests[0].icon, platform::Icon::error);
  EXPECT_EQ(boxes_.requests[0].buttons, platform::Buttons::ok);
}

TEST_F(WithRegistry, AFolderOfTheFilesNameIsNoFile) {
  use_platform();
  write_registry("Installed=\"" + kData.substr(0, kData.size() - 1) + "\"\n");
  const std::string data = testing::TempDir() + "/folders_named_like_files/";
  std::filesystem::create_directories(data + "nosym.txt");
  state_.files.data_folder = data;
  EXPECT_EQ(find_symmetry_file(state_, 0), kData + "nosym.txt");
  EXPECT_TRUE(boxes_.requests.empty());
}

TEST_F(WithRegistry, LookupsWorkWithoutAPlatform) {
  state_.files.data_folder = testing::TempDir() + "/";
  setenv("BRELM_REGISTRY_FILE", (testing::TempDir() + "/no_registry_here").c_str(), 1);
  EXPECT_FALSE(find_symmetry_file(state_, 6).has_value());
}

}  // namespace
}  // namespace viewer
