// The load as a function of its request: what it finds in a file, and the refusal it
// throws, without any dialog. (What the front end shows of it is tested with the
// front end.)
#include "viewer/mode/mode_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace viewer {
namespace {

const std::string kData = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/";

LoadRequest request_for(const std::string& folder, const std::string& name,
                        bool structure_view = false) {
  LoadRequest request;
  request.name = folder + name;
  request.data_folder = folder;
  request.structure_view = structure_view;
  return request;
}

TEST(LoadMode, WhatTheLoadFinds) {
  struct Case {
    std::string folder, name, read_as;
    std::optional<std::string> label;
    bool show_equal_media_at_once;
    std::int32_t operation_kind;
  };
  const Case cases[] = {
      // A binary file names no position file ("-"); its media test is shown with the rest.
      {kData + "binary/", "plain.fbb", "plain.fbb", "-", false, 1},
      {kData + "binary/", "kind_5.fbb", "kind_5.fbb", "-", false, 5},
      // A name without a dot is read as the name with one.
      {kData + "text/", "no_dot", "no_dot.", "pos.txt", true, 1},
      {kData + "text/", "plain.dat", "plain.dat", "pos.txt", true, 1},
  };
  for (const Case& c : cases) {
    const LoadFound found = load_mode(request_for(c.folder, c.name), LoadedMode{});
    EXPECT_EQ(found.name, c.folder + c.read_as) << c.name;
    EXPECT_EQ(found.position_label, c.label) << c.name;
    EXPECT_EQ(found.box_radius, 3.0) << c.name;
    EXPECT_TRUE(found.equal_media) << c.name;
    EXPECT_EQ(found.show_equal_media_at_once, c.show_equal_media_at_once) << c.name;
    EXPECT_EQ(found.operation_kind, c.operation_kind) << c.name;
    EXPECT_TRUE(found.mode.coefficients.present) << c.name;
  }
}

TEST(LoadMode, UnequalMediaLeaveIgnoreCladdingAlone) {
  const LoadFound found = load_mode(request_for(kData + "unequal_media/", "modeb.dat"), {});
  EXPECT_FALSE(found.equal_media);
}

TEST(LoadMode, RefusalsCarryTheirTextAndCaption) {
  struct Case {
    std::string folder, name, caption, text;
    bool error_icon;
  };
  const Case cases[] = {
      {kData + "binary/", "absent.fbb", "Lumorra File Error",
       "Sorry, file " + kData + "binary/absent.fbb not found. No such file or directory.", false},
      {kData + "text/", "missing_position_file.dat", "Lumorra Error:",
       "The position file absent_pos.txt could not be found. No such file or directory.", true},
      {kData + "binary/", "mode_class_2.fbb",
       "Lumorra Error:", "The mode class 2 is not in the symmetry file nosym.txt.", true},
      {kData + "text/", "ends_in_o3.dat", "Lumorra File Error",
       "Error reading " + kData + "text/ends_in_o3.dat (channel 19): end-of-file during read.",
       true},
  };
  for (const Case& c : cases) {
    try {
      load_mode(request_for(c.folder, c.name), LoadedMode{});
      ADD_FAILURE() << c.name << " loaded";
    } catch (const LoadRefusal& refusal) {
      EXPECT_EQ(refusal.caption, c.caption) << c.name;
      EXPECT_EQ(refusal.text, c.text);
      EXPECT_EQ(refusal.error_icon, c.error_icon) << c.name;
    }
  }
}

TEST(LoadMode, StructureViewKeepsThePreviousConstants) {
  LoadedMode previous;
  previous.mode.wavelength = 1.31;
  previous.coefficients.a1.assign(3, Complex(1, 1));
  const LoadFound found = load_mode(request_for(kData + "text/", "pos.txt", true), previous);
  EXPECT_TRUE(found.name.empty());
  EXPECT_EQ(found.position_label, "pos.txt");
  EXPECT_EQ(found.mode.mode.wavelength, 1.31);
  EXPECT_EQ(found.mode.mode.mode_class, 1);
  EXPECT_EQ(found.mode.coefficients.a1.size(), 14u);  // M = 3 from the position file
  for (const Complex& v : found.mode.coefficients.a1) EXPECT_EQ(v, Complex(0, 0));
  EXPECT_EQ(previous.coefficients.a1.size(), 3u);
}

// The installation folder is asked for only when the data folder lacks the symmetry
// file, and the symmetry file is then read with that folder.
TEST(LoadMode, InstallationFolderOnlyWhenNeeded) {
  int asked = 0;
  LoadRequest request = request_for(kData + "binary/", "plain.fbb");
  request.reread_install_folder = [&] {
    ++asked;
    return kData;
  };
  load_mode(request, {});
  EXPECT_EQ(asked, 0);

  const std::string folder = ::testing::TempDir() + "lumorra_symmetry_elsewhere/";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kData + "binary/plain.fbb", folder + "plain.fbb",
                             std::filesystem::copy_options::overwrite_existing);
  request = request_for(folder, "plain.fbb");
  request.reread_install_folder = [&] {
    ++asked;
    return kData;
  };
  EXPECT_EQ(load_mode(request, {}).mode.symmetry.class_count, 1);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace viewer
