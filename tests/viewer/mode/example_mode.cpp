/*
 * Loads an example mode straight from its binary file, so that tests have a reader to compare with
 * the viewer's. The file is first cut into records, which are then decoded by fixed position:
 * scalars, cylinders, then coefficient arrays. Cylinders that need expansion come from a separate
 * text table, and the array sizes are checked against the finished table.
 */
#include "example_mode.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace viewer::testing {

namespace {

struct Records {
  std::vector<std::vector<char>> items;
};

// A record is a 4-byte length, the payload and 4 more bytes, which are skipped: a 16-byte payload
// at offset 0 puts the next record at 24.
bool read_records(const std::string& path, Records& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    std::int32_t len = 0;
    std::memcpy(&len, &bytes[at], 4);
    // The sign is tested first because a negative length would turn into a huge size_t.
    if (len < 0 || at + 8 + std::size_t(len) > bytes.size()) return false;
    out.items.emplace_back(bytes.begin() + long(at + 4), bytes.begin() + long(at + 4 + len));
    at += 8 + std::size_t(len);
  }
  // load_example indexes records up to r[18], hence at least 19.
  return out.items.size() >= 19;
}

template <class T>
T value(const std::vector<char>& r, std::size_t offset = 0) {
  // Copied bytewise because a char buffer promises no alignment for T; the record must hold offset
  // + sizeof v bytes.
  T v{};
  std::memcpy(&v, r.data() + offset, sizeof v);
  return v;
}

Complex complex_at(const std::vector<char>& r, std::size_t i) {
  return {value<double>(r, 16 * i), value<double>(r, 16 * i + 8)};
}

std::vector<Complex> complex_array(const std::vector<char>& r) {
  std::vector<Complex> v(r.size() / 16);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = complex_at(r, i);
  return v;
}

Cylinder cylinder_at(const std::vector<char>& r, std::size_t i) {
  // Cylinders lie 56 bytes apart, so number 1 starts at byte 56. Five doubles fill the first 40
  // bytes, code and flag the next 8; the last 8 are not read.
  const std::size_t o = 56 * i;
  Cylinder c;
  c.rho = value<double>(r, o);
  c.phi = value<double>(r, o + 8);
  c.radius = value<double>(r, o + 16);
  c.index = {value<double>(r, o + 24), value<double>(r, o + 32)};
  c.code = value<std::int32_t>(r, o + 40);
  c.flag = value<std::int32_t>(r, o + 44);
  return c;
}

// "(re,im)" as the generator writes it.
Complex parse_complex(const std::string& s) {
  double re = 0, im = 0;
  std::sscanf(s.c_str(), "(%lf,%lf)", &re, &im);
  return {re, im};
}

}  // namespace

std::string example_path(const std::string& relative) {
  return std::string(LUMORRA_SOURCE_DIR) + "/examples/" + relative;
}

std::string fixture_path(const std::string& name) {
  return std::string(LUMORRA_TEST_DATA) + "/viewer_mode/" + name;
}

// On false the state may already be partly overwritten, so the caller must not use it.
bool load_example(ViewerState& state, const std::string& fbb_path,
                  const std::string& expanded_table_path) {
  Records rec;
  if (!read_records(fbb_path, rec)) return false;
  auto& r = rec.items;
  FibreStructure& st = state.structure;
  ModeData& mode = state.mode;
  mode.mode_class = value<std::int32_t>(r[2]);
  mode.n_eff = complex_at(r[3], 0);
  mode.wavelength = value<double>(r[4]);
  mode.k0 = 6.283185307179586 / mode.wavelength;
  mode.omega = 1883651567.3088531 / mode.wavelength;
  mode.beta = {mode.n_eff.real() * mode.k0, mode.n_eff.imag() * mode.k0};
  st.symmetry_order = value<std::int32_t>(r[5]);
  st.cladding.outer_radius = value<double>(r[6], 0);
  st.cladding.inner_radius = value<double>(r[6], 8);
  st.cladding.cladding_index = {value<double>(r[6], 16), value<double>(r[6], 24)};
  st.order = value<std::int32_t>(r[7]);
  st.gorder = value<std::int32_t>(r[8]);
  st.matrix_index = complex_at(r[9], 0);
  st.jacket_index = complex_at(r[9], 1);
  const int count = value<std::int32_t>(r[10]);

  CylinderTable& t = st.cylinders;
  t.members_by_code.fill(0);
  // Code -1 on the first cylinder means one member per group, taken directly from the record.
  // Other codes, and a count of 0, need the expanded table file.
  if (count > 0 && cylinder_at(r[11], 0).code == -1) {
    t.group_count = count;
    t.member_extent = 1;
    t.expanded = false;
    t.members_by_code[0] = 1;
    t.cells.clear();
    for (int i = 0; i < count; ++i) t.cells.push_back(cylinder_at(r[11], std::size_t(i)));
  } else {
    std::ifstream f(expanded_table_path);
    if (!f) return false;
    int groups = 0, extent = 0;
    f >> groups >> extent;
    t.group_count = groups;
    t.member_extent = extent;
    t.expanded = true;
    // Cells the text file does not list keep a default Cylinder.
    t.cells.assign(std::size_t(groups) * std::size_t(extent), Cylinder{});
    int g = 0, m = 0;
    Cylinder c;
    std::string index;
    while (f >> g >> m >> c.rho >> c.phi >> c.radius >> index >> c.code >> c.flag) {
      c.index = parse_complex(index);
      t.cell(g, m) = c;
    }
    t.members_by_code[0] = 1;                                  // code -1
    t.members_by_code[1] = 1;                                  // code 0
    // The counts follow from the extent: with 12 members, codes 1 and 2 get 6 each and code 3 gets
    // 12.
    t.members_by_code[2] = t.members_by_code[3] = extent / 2;  // codes 1, 2
    t.members_by_code[4] = extent;                             // code 3
  }
  for (Cylinder& c : t.cells) c.colour = kColourPlain;

  ExpansionCoefficients& co = state.coefficients;
  co.groups = t.group_count;
  co.members = t.member_extent;
  // Order 1 gives 6 terms, order 5 gives 22.
  co.cylinder_terms = 4 * st.order + 2;
  co.centre_terms = 4 * st.gorder + 2;
  co.a1 = complex_array(r[12]);
  co.a2 = complex_array(r[13]);
  co.o1 = complex_array(r[14]);
  co.o2 = complex_array(r[15]);
  co.o3 = complex_array(r[16]);
  co.o4 = complex_array(r[17]);
  co.o5 = complex_array(r[18]);
  // o6 is not taken from a record; it is filled with zeros to the length of the other centre
  // arrays.
  co.o6.assign(std::size_t(co.centre_terms), Complex());
  // One value per term of each table cell, so this needs the extents set above: 1 group of 1
  // member at order 1 makes 6.
  const std::size_t cells = std::size_t(co.groups) * co.members * co.cylinder_terms;
  if (co.a1.size() != cells || co.a2.size() != cells ||
      co.o1.size() != std::size_t(co.centre_terms))
    return false;
  co.present = true;
  // With the same index in all three media the cladding is ignored; otherwise the setting stays as
  // the caller left it.
  if (st.matrix_index == st.jacket_index && st.matrix_index == st.cladding.cladding_index)
    state.settings.ignore_cladding = true;
  return true;
}

}  // namespace viewer::testing
