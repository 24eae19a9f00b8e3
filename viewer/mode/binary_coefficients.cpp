/*
 * Reads a binary coefficient file through a FramedReader, decoding little-endian fields at fixed
 * byte offsets, in two calls on the same reader. read_binary_header stores the expansion orders
 * and the cylinders as listed; read_binary_coefficients then sizes its arrays from those orders
 * and from structure.cylinders.group_count. The header call does not set that group count, so it
 * must be filled in between the two.
 */
#include "viewer/mode/binary_coefficients.h"

#include <limits>
#include <optional>
#include <vector>

#include "textio/records.h"
#include "viewer/mode/box_radius.h"
#include "viewer/mode/coefficient_arrays.h"

namespace viewer {
namespace {

// Three doubles (24), one complex index (16) and four int32 (16) make 56.
constexpr std::size_t kCylinderBytes = 56;

// Consumes a whole record for one integer, so it cannot fetch a field out of a longer record.
std::int32_t read_int(FramedReader& file) {
  unsigned char b[4];
  file.read_record(b, sizeof b);
  return le_int32(b);
}

Complex complex_at(const unsigned char* p) {
  return {le_double(p), le_double(p + 8)};
}

// Decoding by offset keeps the file format independent of how the compiler lays out Cylinder.
Cylinder cylinder_at(const unsigned char* p) {
  Cylinder c;
  c.rho = le_double(p);
  c.phi = le_double(p + 8);
  c.radius = le_double(p + 16);
  c.index = complex_at(p + 24);
  c.code = le_int32(p + 40);
  c.flag = le_int32(p + 44);
  c.colour = std::uint32_t(le_int32(p + 48));
  c.reserved = le_int32(p + 52);
  return c;
}

// One record of count complex values; the count may come from the file, so the
// array is allocated only once the record has proved to hold it.
void read_complex_array(FramedReader& file, std::vector<Complex>& out, std::uint64_t count) {
  std::vector<unsigned char> bytes;
  // Without this check count * 16 could wrap: 2^60 values would ask for a record of 0 bytes.
  if (count > std::numeric_limits<std::uint64_t>::max() / 16) file.fail(textio::kTooMuchData);
  file.read_record(bytes, count * 16);
  out.assign(std::size_t(count), {});
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = complex_at(bytes.data() + 16 * i);
}

}  // namespace

BinaryHeader read_binary_header(FramedReader& file, LoadedMode& m) {
  BinaryHeader h;
  h.operation_kind = read_int(file);
  char name[64];
  file.read_record(name, sizeof name);
  h.position_file_name.assign(name, sizeof name);
  m.mode.mode_class = read_int(file);
  // Sized for the longest record read into it, the 40 bytes of the cladding; the shorter ones
  // reuse its start.
  unsigned char b[40];
  file.read_record(b, 16);
  m.mode.n_eff = complex_at(b);
  file.read_record(b, 8);
  m.mode.wavelength = le_double(b);
  m.structure.symmetry_order = read_int(file);
  file.read_record(b, 40);
  m.structure.cladding.outer_radius = le_double(b);
  // The radius is already stored in m at this point, so a failed load leaves m partly filled.
  if (const std::string refusal = box_radius_refusal(le_double(b)); !refusal.empty())
    file.fail(refusal);
  m.structure.cladding.inner_radius = le_double(b + 8);
  m.structure.cladding.cladding_index = complex_at(b + 16);
  std::copy(b + 32, b + 40, m.structure.cladding.reserved.begin());
  m.structure.order = read_int(file);
  m.structure.gorder = read_int(file);
  unsigned char media[32];
  file.read_record(media, sizeof media);
  m.structure.matrix_index = complex_at(media);
  m.structure.jacket_index = complex_at(media + 16);
  const std::int32_t count = read_int(file);
  // A count of 0 or less still consumes record 12, as an empty one, and gives no items. The count
  // itself is stored as read, so it can be negative while the list is empty.
  const std::uint64_t n = count > 0 ? std::uint64_t(count) : 0;
  std::vector<unsigned char> bytes;
  file.read_record(bytes, n * kCylinderBytes);
  m.input_list.count = count;
  m.input_list.items.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    m.input_list.items[i] = cylinder_at(bytes.data() + kCylinderBytes * i);
  return h;
}

// Two groups of 6 members at order 5 have 22 terms each: 264 values, or 4224 bytes, in each of the
// a1 and a2 records.
void read_binary_coefficients(FramedReader& file, LoadedMode& m, std::int32_t members) {
  ExpansionCoefficients& c = m.coefficients;
  const FibreStructure& s = m.structure;
  // The count of a record's bytes must fit: the record itself bounds the array.
  const auto cylinder = cylinder_values(s.cylinders.group_count, members, s.order,
                                        std::numeric_limits<std::uint64_t>::max() / 16);
  const std::int64_t centre = expansion_terms(s.gorder);
  // The lines below dereference cylinder, so they rely on fail not returning.
  if (!cylinder || centre < 0) file.fail(textio::kTooMuchData);
  c.groups = s.cylinders.group_count;
  c.members = members;
  c.cylinder_terms = std::int32_t(expansion_terms(s.order));
  c.centre_terms = std::int32_t(centre);
  // The calls follow the order of the records in the file; swapping two would exchange arrays of
  // equal length without any error.
  read_complex_array(file, c.a1, *cylinder);
  read_complex_array(file, c.a2, *cylinder);
  for (auto* o : {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5})
    read_complex_array(file, *o, std::uint64_t(centre));
  // No record holds o6; it gets the length of the others so that centre_terms is valid for all
  // six.
  c.o6.assign(std::size_t(centre), {});
}

}  // namespace viewer
