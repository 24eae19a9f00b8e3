/*
 * Reads the run kind from the first record, steps over two more, and goes on to the incident wave
 * just for kinds 2 and 4. The path overload turns an absent file into kind 1 and hands an open
 * source to the other overload.
 */
#include "viewer/mode/run_parameters.h"

#include <filesystem>
#include <numbers>

#include "textio/free_form.h"

namespace viewer {
namespace {

double to_radians(double degrees) {
  // For example, 90 degrees gives 0.5 times pi.
  return (degrees / 180.0) * std::numbers::pi;
}

}  // namespace

std::int32_t read_run_parameters(const std::string& data_folder, ModeData& mode) {
  const std::string path =
      std::string(textio::trim_right(data_folder)) + std::string(kRunParameterFileName);
  std::error_code ec;
  // With the error code overload, a failed file query returns false instead of throwing, and so
  // counts as absent.
  if (!std::filesystem::is_regular_file(path, ec)) return 1;
  try {
    textio::RecordSource file = textio::RecordSource::open_file(path, textio::kChannelParameters);
    return read_run_parameters(file, mode);
  } catch (const textio::Failure& f) {
    // Only the open is checked here; later failures are the caller's to report.
    if (f.name() == textio::kFileNotFound) return 1;
    throw;
  }
}

std::int32_t read_run_parameters(textio::RecordSource& file, ModeData& mode) {
  std::string first;
  std::int32_t kind = 0;
  try {
    textio::read_list(file, {textio::TextTarget{&first, 256}});
    // The record is taken whole as text first, then parsed as an integer by itself.
    textio::read_list(textio::trim_right(first), {&kind});
  } catch (const textio::Failure&) {
    return 1;
  }
  if (kind == 0) return 1;

  std::string skipped;
  bool unused = false;
  textio::read_list(file, {textio::TextTarget{&skipped, 256}});
  textio::read_list(file, {&unused});
  // Other kinds leave the mode untouched.
  if (kind != 2 && kind != 4) return kind;

  IncidenceData& inc = mode.incidence;
  if (kind == 2) {
    textio::read_list(file, {&mode.wavelength});
  } else {
    // Kind 4 has a text here in place of the wavelength; reading it keeps the angles next in line.
    textio::read_list(file, {textio::TextTarget{&skipped, 256}});
  }
  textio::read_list(file, {&inc.incidence_phi, &inc.incidence_theta, &inc.incidence_psi});
  textio::read_list(file, {&inc.incidence_param});
  inc.incidence_phi = to_radians(inc.incidence_phi);
  inc.incidence_psi = to_radians(inc.incidence_psi);
  inc.incidence_theta = to_radians(inc.incidence_theta);
  return kind;
}

}  // namespace viewer
