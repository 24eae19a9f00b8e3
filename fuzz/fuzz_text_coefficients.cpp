// The text coefficient reader on arbitrary text: header, order prescan and the
// coefficients of a one-cylinder table or of a C6v class of twelve members.
#include <cstddef>
#include <cstdint>

#include <string>
#include "textio/records.h"
#include "viewer/mode/symmetry_expansion.h"
#include "viewer/mode/text_coefficients.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool expanded = data[0] & 1;
  viewer::LoadedMode m;
  viewer::Cylinder c;
  c.rho = 2.0;
  c.phi = expanded ? 0.0 : 0.25;
  c.radius = 0.5;
  c.code = expanded ? 1 : -1;
  c.flag = 1;
  const viewer::SymmetryClass cls{expanded ? 12 : 1, 1, 1};
  if (viewer::expand_cylinders_by_symmetry({&c, 1}, 1, cls, expanded ? 6 : 0,
                                           m.structure.cylinders) != viewer::ExpansionStatus::kDone)
    return 0;
  m.structure.order = 2;
  m.structure.gorder = 3;
  try {
    textio::RecordSource file = textio::RecordSource::from_file_data(
        std::string(reinterpret_cast<const char*>(data + 1), size - 1), 19, "input");
    viewer::read_text_header(file, m.mode);
    viewer::prescan_text_order(file, m.structure);
    viewer::read_text_coefficients(file, m, cls.member_count, size - 1);
  } catch (const textio::Failure&) {
  }
  return 0;
}
