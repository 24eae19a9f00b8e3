/*
 * Checks how the key file is found, opened and read as numbered name and data pairs. Tests write
 * the file through the fixture, which points BRELM_REGISTRY_FILE at it, then open a RegistryKey
 * and ask for values by index. A key that is closed or failed to open reports the end of the list
 * instead of an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/registry.h"
#include "tests/platform/temp_registry.h"

namespace platform {
namespace {

using RegistryFile = TempRegistry;

TEST_F(RegistryFile, EnumeratesValuesInStoredOrder) {
  // The blank line and the line without an equals sign take no index, so DefaultDir is value 1. A
  // line splits at its first equals sign: "A=b=c" gives the name "A" and the data "b=c".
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
  // Sizes count the terminating NUL: 511 characters of data fit in 512 and 512 do not. Likewise
  // the name of 1024 characters needs a name size of 1025.
  write_registry("name=" + std::string(511, 'x') + "\nname=" + std::string(512, 'y') + "\n" +
                 std::string(1024, 'n') + "=z\n");
  RegistryKey key;
  ASSERT_TRUE(key.open());
  RegistryValue v;
  EXPECT_EQ(key.enum_value(0, 1024, 512, v), EnumResult::ok);
  EXPECT_EQ(v.data.size(), 511u);
  EXPECT_EQ(key.enum_value(1, 1024, 512, v), EnumResult::more_data);
  EXPECT_EQ(key.enum_value(2, 1024, 512, v), EnumResult::more_data);
  EXPECT_EQ(key.enum_value(2, 1025, 512, v), EnumResult::ok);
}

TEST_F(RegistryFile, MissingFileDoesNotOpen) {
  setenv("BRELM_REGISTRY_FILE", (testing::TempDir() + "/no_such_registry").c_str(), 1);
  RegistryKey key;
  EXPECT_FALSE(key.open());
  RegistryValue v;
  EXPECT_EQ(key.enum_value(0, 1024, 512, v), EnumResult::no_more_items);
  setenv("BRELM_REGISTRY_FILE", testing::TempDir().c_str(), 1);  // a folder
  EXPECT_FALSE(key.open());
}

TEST(RegistryPath, DefaultsToTheSystemKeyFile) {
  unsetenv("BRELM_REGISTRY_FILE");
  EXPECT_EQ(registry_file_path(), "/etc/brelm/registry");
}

}  // namespace
}  // namespace platform
