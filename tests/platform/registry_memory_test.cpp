// A key file far bigger than any key costs a bounded memory: lines are read a piece at
// a time, and the values end where a key's budget does.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "tests/peak_rss.h"
#include "tests/platform/temp_registry.h"

namespace platform {
namespace {

using lumorra_test::kFewMiB;
constexpr std::uint64_t kHole = std::uint64_t(256) << 20;

using RegistryMemory = TempRegistry;

// The results of enumerating the first n indices, as o(k), n(o more items), m(ore data).
std::string enumeration(std::size_t n) {
  RegistryKey key;
  if (!key.open()) return "not open";
  std::string out;
  RegistryValue v;
  for (std::size_t i = 0; i < n; ++i) {
    switch (key.enum_value(i, 1024, 512, v)) {
      case EnumResult::ok:
        out += 'o';
        break;
      case EnumResult::no_more_items:
        out += 'n';
        break;
      case EnumResult::more_data:
        out += 'm';
        break;
    }
  }
  return out;
}

TEST_F(RegistryMemory, HugeLinesCostNoMoreThanShortOnes) {
  struct Case {
    const char* what;
    std::string head;
    const char* expected;
  };
  const Case cases[] = {
      // A line without "=" is passed over however long it is.
      {"a hole after the values", "Installed=\"/opt/brelm\"\nDefaultDir=/home/u\n", "oon"},
      // One with "=" is too long for any buffer: the enumeration ends at it.
      {"a value running into a hole", "Installed=\"/opt/brelm\"\nHuge=", "omm"},
  };
  for (const Case& c : cases) {
    write_registry("");
    ASSERT_TRUE(lumorra_test::write_with_sparse_tail(registry_path_, c.head, kHole));
    EXPECT_EQ(enumeration(3), c.expected) << c.what;
    const std::int64_t added = lumorra_test::added_peak_bytes([] { enumeration(3); });
    EXPECT_GE(added, 0) << c.what;
    EXPECT_LT(added, kFewMiB) << c.what << ": " << added << " bytes";
  }
}

TEST_F(RegistryMemory, ValuesEndWhereTheBudgetDoes) {
  // A long line over the budget, then a value: nothing after the long line is seen,
  // as a value too long for its buffer ends an enumeration.
  write_registry("Installed=\"/opt/brelm\"\r\nLong=" + std::string(std::size_t(2) << 20, 'x') +
                 "\r\nDefaultDir=/home/u\r\n");
  EXPECT_EQ(enumeration(3), "omm");
  // Many short values: the first are enumerated, then more_data ends the enumeration.
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "v" + std::to_string(i) + "=data\n";
  write_registry(many);
  RegistryKey key;
  ASSERT_TRUE(key.open());
  RegistryValue v;
  std::size_t i = 0;
  while (key.enum_value(i, 1024, 512, v) == EnumResult::ok) {
    ASSERT_EQ(v.name, "v" + std::to_string(i));
    ++i;
  }
  EXPECT_GT(i, 1000u);
  EXPECT_LT(i, 200000u);
  EXPECT_EQ(key.enum_value(i, 1024, 512, v), EnumResult::more_data);
}

}  // namespace
}  // namespace platform
