/*
 * Checks how a key file of name=data lines is opened and enumerated, and which path is chosen for
 * it. Tests write a file or set the environment variables, then ask a RegistryKey for values by
 * index, passing the name and data buffer sizes. A key that is not open answers no_more_items, the
 * same as an index past the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "tests/platform/temp_registry.h"

namespace platform {
namespace {

using RegistryFile = TempRegistry;

TEST_F(RegistryFile, EnumeratesValuesInStoredOrder) {
  // Mixes CRLF and LF endings. The blank line and the one without "=" take no index, so DefaultDir
  // is value 1. A line splits at its first "=", so "A=b=c" gives "b=c"; quotes stay in the data,
  // and an empty value still counts.
  write_registry(
      "Installed=\"/opt/brelm\"\r\n\r\nno equals sign\nDefaultDir=/home/u/fibre\nEmpty=\nA=b=c\n");
  EXPECT_EQ(registry_file_path(), registry_path_);
  RegistryKey key;
  ASSERT_TRUE(key.open());
  const RegistryValue expected[] = {{"Installed", "\"/opt/brelm\""},
                                    {"DefaultDir", "/home/u/fibre"},
                                    {"Empty", ""},
                                    {"A", "b=c"}};
  for (std::size_t i = 0; i < 4; ++i) {
    RegistryValue v;
    ASSERT_EQ(key.enum_value(i, 1024, 512, v), EnumResult::ok) << i;
    EXPECT_EQ(v.name, expected[i].name);
    EXPECT_EQ(v.data, expected[i].data);
  }
  RegistryValue v;
  EXPECT_EQ(key.enum_value(4, 1024, 512, v), EnumResult::no_more_items);
  key.close();
  EXPECT_EQ(key.enum_value(0, 1024, 512, v), EnumResult::no_more_items);
}

TEST_F(RegistryFile, BuffersMustHoldTheTerminatingNul) {
  // Each size includes the closing NUL: 511 characters of data need 512 and fit, 512 need 513 and
  // do not. The two lines with the same name stay separate values.
  write_registry("name=" + std::string(511, 'x') + "\nname=" + std::string(512, 'y') + "\n" +
                 std::string(1024, 'n') + "=z\n");
  RegistryKey key;
  ASSERT_TRUE(key.open());
  RegistryValue v;
  EXPECT_EQ(key.enum_value(0, 1024, 512, v), EnumResult::ok);
  EXPECT_EQ(v.data.size(), 511u);
  EXPECT_EQ(key.enum_value(1, 1024, 512, v), EnumResult::more_data);
  EXPECT_EQ(key.enum_value(2, 1024, 512, v), EnumResult::more_data);
  // One more character of name buffer makes the same index succeed, so more_data does not use the
  // value up.
  EXPECT_EQ(key.enum_value(2, 1025, 512, v), EnumResult::ok);
}

TEST_F(RegistryFile, MissingFileDoesNotOpen) {
  setenv("BRELM_REGISTRY_FILE", (testing::TempDir() + "/no_such_registry").c_str(), 1);
  RegistryKey key;
  EXPECT_FALSE(key.open());
  RegistryValue v;
  EXPECT_EQ(key.enum_value(0, 1024, 512, v), EnumResult::no_more_items);
  // The path exists here, so existence alone is not enough to open it.
  setenv("BRELM_REGISTRY_FILE", testing::TempDir().c_str(), 1);  // a folder
  EXPECT_FALSE(key.open());
}

TEST(RegistryPath, TheOverrideThenTheUsersFileThenTheMachines) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path home =
      fs::path(testing::TempDir()) / ("registry_home_" + std::to_string(getpid()));
  const fs::path config = home / "config";
  fs::create_directories(home / ".config/brelm");
  fs::create_directories(config / "brelm");
  // Keeps unset (nullopt) apart from set but empty, so that each variable can be put back exactly.
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : {"BRELM_REGISTRY_FILE", "HOME", "XDG_CONFIG_HOME"}) {
    const char* value = std::getenv(name);
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  struct Case {
    const char* name;
    const char* override_file;  // nullptr: unset
    const char* xdg_config;     // nullptr: unset
    bool user_file;             // the user's file exists
    std::string expected;
  };
  const std::string by_xdg = (config / "brelm/registry").string();
  const std::string by_home = (home / ".config/brelm/registry").string();
  const Case cases[] = {
      {"override wins, even missing", "/nowhere/registry", config.c_str(), true,
       "/nowhere/registry"},
      {"empty override counts as unset", "", config.c_str(), true, by_xdg},
      {"user's file by XDG_CONFIG_HOME", nullptr, config.c_str(), true, by_xdg},
      {"user's file under HOME", nullptr, nullptr, true, by_home},
      {"relative XDG_CONFIG_HOME is ignored", nullptr, "config", true, by_home},
      {"machine's file when the user has none", nullptr, config.c_str(), false,
       "/etc/brelm/registry"},
  };
  setenv("HOME", home.c_str(), 1);
  for (const auto& c : cases) {
    // Both variables are set or unset for every case, so nothing carries over from the one before.
    for (const auto& [name, value] :
         {std::pair{"BRELM_REGISTRY_FILE", c.override_file}, {"XDG_CONFIG_HOME", c.xdg_config}}) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    // Both user files exist or neither does, so the result shows which is preferred and not merely
    // which is there.
    for (const auto& file : {by_xdg, by_home}) {
      if (c.user_file) {
        std::ofstream(file) << "Installed=\"/x\"\n";
      } else {
        fs::remove(file);
      }
    }
    // EXPECT and not ASSERT: an early return would skip restoring the environment below.
    EXPECT_EQ(registry_file_path(), c.expected) << c.name;
  }
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  fs::remove_all(home);
}

}  // namespace
}  // namespace platform
