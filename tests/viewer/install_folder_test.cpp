// The installation folder from the key: the text of "Installed", the last value of
// that name, and blank without a key or past a value too long to enumerate.
#include "viewer/install_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/temp_registry.h"

namespace viewer {
namespace {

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
  ViewerState state_;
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

}  // namespace
}  // namespace viewer
