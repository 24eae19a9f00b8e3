// The binary coefficient reader on arbitrary bytes: header, symmetry expansion by a
// class chosen from the first byte, coefficients.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/records.h"
#include "viewer/mode/binary_coefficients.h"
#include "viewer/mode/structure_files.h"
#include "viewer/mode/symmetry_expansion.h"

// Drives one LoadedMode through the reader's stages in order: the header supplies the cylinder
// list and symmetry order, the expansion fills the structure's cylinders from them, and the
// coefficients come last. A textio::Failure is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr viewer::SymmetryClass kClasses[] = {{1, 1, 1}, {2, 1, 2}, {4, 2, 1}, {12, 1, 1}};
  // The remainder keeps the index inside the four entries: byte 7 picks entry 3, {12, 1, 1}.
  const viewer::SymmetryClass& cls = kClasses[data[0] % 4];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  viewer::FramedReader file = viewer::FramedReader::from_memory(bytes, "input", 19);
  viewer::LoadedMode m;
  try {
    viewer::read_binary_header(file, m);
    // Must precede the expansion, so a refused header never reaches it; 6400 remaining gives a
    // limit of 100.
    if (!viewer::structure_fits(m, cls.member_count, file.remaining() / 64)) return 0;
    const viewer::ExpansionStatus status = viewer::expand_cylinders_by_symmetry(
        std::span<const viewer::Cylinder>(m.input_list.items), int(m.input_list.items.size()), cls,
        m.structure.symmetry_order, m.structure.cylinders);
    if (status != viewer::ExpansionStatus::kDone) return 0;
    viewer::read_binary_coefficients(file, m, cls.member_count);
  } catch (const textio::Failure&) {
  }
  return 0;
}
