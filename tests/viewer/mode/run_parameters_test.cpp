/*
 * Runs read_run_parameters on one folder per case and checks the kind it returns and which fields
 * of an existing ModeData it replaces. An absent, empty or unreadable kind gives 1 without an
 * error, while a file that ends after its first line throws.
 */
#include "viewer/mode/run_parameters.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace viewer {
namespace {

const std::string kParameters = std::string(LUMORRA_TEST_DATA) + "/viewer_mode/parameters/";
using std::numbers::pi;

// Recognisable starting values, so a field the reader leaves alone can be told from one it sets.
ModeData previous() {
  ModeData m;
  m.wavelength = 9.0;
  m.incidence = {5, 0.1, 0.2, 0.3};
  return m;
}

TEST(RunParameters, KindsThatReadNoIncidence) {
  struct Case {
    const char* folder;
    std::int32_t kind;
  };
  const Case cases[] = {
      {"kind_3/", 3}, {"kind_0/", 1}, {"kind_letters/", 1}, {"empty/", 1}, {"absent/", 1},
  };
  for (const Case& c : cases) {
    ModeData m = previous();
    EXPECT_EQ(read_run_parameters(kParameters + c.folder, m), c.kind) << c.folder;
    EXPECT_EQ(m.incidence.incidence_param, 5) << c.folder;
    EXPECT_EQ(m.incidence.incidence_phi, 0.1) << c.folder;
    EXPECT_EQ(m.wavelength, 9.0) << c.folder;
  }
}

TEST(RunParameters, DiffractionAnglesInRadians) {
  for (const char* folder : {"kind_2/", "kind_4/"}) {
    ModeData m = previous();
    const std::int32_t kind = read_run_parameters(kParameters + folder, m);
    // Character 5 of "kind_2/" is the digit, giving 2.
    EXPECT_EQ(kind, folder[5] - '0');
    EXPECT_EQ(m.incidence.incidence_phi, (90.0 / 180.0) * pi) << folder;
    EXPECT_EQ(m.incidence.incidence_theta, (45.0 / 180.0) * pi) << folder;
    EXPECT_EQ(m.incidence.incidence_psi, (30.0 / 180.0) * pi) << folder;
    EXPECT_EQ(m.incidence.incidence_param, 7) << folder;
    // Kind 2 replaces the wavelength as well; kind 4 keeps the previous 9.0.
    EXPECT_EQ(m.wavelength, kind == 2 ? 1.3 : 9.0) << folder;
  }
}

TEST(RunParameters, FailureAfterTheFirstLineIsReported) {
  ModeData m = previous();
  try {
    read_run_parameters(kParameters + "kind_2_truncated/", m);
    FAIL();
  } catch (const textio::Failure& f) {
    EXPECT_EQ(f.name(), textio::kEndOfFile);
    EXPECT_EQ(f.channel(), textio::kChannelParameters);
  }
}

}  // namespace
}  // namespace viewer
