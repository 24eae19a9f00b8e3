/*
 * Checks how the two setup values come out of a key file and how the installation folder is cut
 * out of the raw one. The reading tests write a whole key file, call read_setup_values and compare
 * both values as text, while the folder test fills SetupValues by hand and needs no registry.
 */
#include "setup/setup_values.h"

#include <gtest/gtest.h>

#include "setup_harness.h"

namespace setup {
namespace {

class ReadSetupValues : public testing::SetupTest {};

// The fixture points the registry variable at a file that does not exist, so no key can be found
// unless a test writes one.
TEST_F(ReadSetupValues, MissingKeyOpensNothing) {
  const SetupValues values = read_setup_values();
  EXPECT_FALSE(values.key_opened);
  EXPECT_EQ(values.installed_raw, "");
  EXPECT_EQ(values.default_dir, "");
}

TEST_F(ReadSetupValues, ExactNamesOnlyLaterValuesWinAndTheFirstRefusedValueEndsTheRead) {
  struct Case {
    const char* name;
    std::string key_file;
    std::string installed_raw;
    std::string default_dir;
  };
  // One more character makes 1025 bytes with the NUL. That value is refused, and the Installed
  // line after it is not read either.
  const std::string fits(1023, 'd');  // with its NUL, exactly the 1024-byte buffer
  const Case cases[] = {
      {"both", "Installed=\"C:\\Program Files\\Brelm\"\nDefaultDir=C:\\My Files\n",
       "\"C:\\Program Files\\Brelm\"", "C:\\My Files"},
      {"other values passed over", "Version=2\nInstalled=\"a\"\nPath=x\nDefaultDir=b\n", "\"a\"",
       "b"},
      {"case counts", "installed=\"a\"\nINSTALLED=\"b\"\ndefaultdir=c\nDefaultDir =d\n", "", ""},
      {"later replaces earlier", "Installed=\"a\"\nDefaultDir=b\nInstalled=\"c\"\n", "\"c\"", "b"},
      {"empty key", "", "", ""},
      {"data up to the buffer", "DefaultDir=" + fits + "\nInstalled=\"a\"\n", "\"a\"", fits},
      {"data too long", "DefaultDir=" + fits + "d\nInstalled=\"a\"\n", "", ""},
      {"name too long", std::string(1024, 'n') + "=x\nInstalled=\"a\"\n", "", ""},
      {"data ends at NUL", std::string("DefaultDir=C:\\x\0junk\n", 21), "", "C:\\x"},
      {"name ends at NUL", std::string("Installed\0x=\"a\"\n", 16), "\"a\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the key file. Even an empty one counts as an opened key, unlike a missing
    // file.
    write_registry(c.key_file);
    const SetupValues values = read_setup_values();
    EXPECT_TRUE(values.key_opened);
    EXPECT_EQ(values.installed_raw, c.installed_raw);
    EXPECT_EQ(values.default_dir, c.default_dir);
  }
}

// The first character is dropped whatever it is, so x/opt/brelm" gives /opt/brelm. A lone quote is
// both first character and last quote, which leaves nothing between them.
TEST(InstallationFolder, IsBetweenTheFirstCharacterAndTheLastQuote) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"C:\\Program Files\\Brelm\"", "C:\\Program Files\\Brelm"},
      {"\"C:\\Brelm\"  tail", "C:\\Brelm"},
      {"C:\\Brelm", ""},
      {"\"", ""},
      {"\"\"", ""},
      {"", ""},
      {"x/opt/brelm\"", "/opt/brelm"},
  };
  for (const auto& [raw, folder] : cases) {
    SetupValues values;
    values.installed_raw = raw;
    EXPECT_EQ(installation_folder(values), folder) << raw;
  }
}

}  // namespace
}  // namespace setup
