/*
 * Loads an example mode from its binary coefficient file and a neighbouring text file into a
 * viewer state. The binary file is first split into length-framed records; load_example then takes
 * each value from a fixed record number and offset. The mode's symmetry class steers how the
 * listed cylinders are expanded, and the resulting group count gives the size that the main
 * coefficient arrays must have.
 */
#include "tests/support/example_mode.h"

#include "viewer/mode/symmetry_expansion.h"

#include <algorithm>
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

// A record is a 4-byte length, that many bytes and 4 more bytes, so a 16-byte payload moves the
// position on by 24. A negative length or one that runs past the end fails. At least 19 records
// are needed because load_example reads up to index 18.
bool read_records(const std::string& path, Records& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    std::int32_t len = 0;
    std::memcpy(&len, &bytes[at], 4);
    if (len < 0 || at + 8 + std::size_t(len) > bytes.size()) return false;
    out.items.emplace_back(bytes.begin() + long(at + 4), bytes.begin() + long(at + 4 + len));
    at += 8 + std::size_t(len);
  }
  return out.items.size() >= 19;
}

// Copies the bytes because their place in a record need not be aligned for T. offset + sizeof(T)
// must lie within the record.
template <class T>
T value(const std::vector<char>& r, std::size_t offset = 0) {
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

// Entries lie 56 bytes apart, of which the fields take 48: five doubles and two 32-bit integers.
// Entry 1 starts at byte 56.
Cylinder cylinder_at(const std::vector<char>& r, std::size_t i) {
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

}  // namespace

std::string example_path(const std::string& relative) {
  return std::string(LUMORRA_SOURCE_DIR) + "/examples/" + relative;
}

bool load_example(ViewerState& state, const std::string& fbb_path) {
  Records rec;
  if (!read_records(fbb_path, rec)) return false;
  auto& r = rec.items;
  FibreStructure& st = state.loaded.structure;
  ModeData& mode = state.loaded.mode;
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

  std::vector<Cylinder> list;
  for (int i = 0; i < count; ++i) list.push_back(cylinder_at(r[11], std::size_t(i)));
  // The symmetry file beside the coefficient file.
  const std::string folder = fbb_path.substr(0, fbb_path.find_last_of('/') + 1);
  // Order 6 gives c6v.txt, order 0 keeps nosym.txt.
  std::string sym = "nosym.txt";
  if (st.symmetry_order != 0) {
    sym = "c";
    sym += std::to_string(st.symmetry_order);
    sym += "v.txt";
  }
  std::ifstream f(folder + sym);
  SymmetryTable& table = state.loaded.symmetry;
  if (!(f >> table.class_count >> table.header_value)) return false;
  // max keeps a negative count from turning into a huge size.
  table.classes.assign(std::size_t(std::max(table.class_count, 0)), SymmetryClass{});
  for (SymmetryClass& c : table.classes)
    f >> c.member_count >> c.mirror_parity_1 >> c.mirror_parity_2;
  // Classes count from 1. A failed extraction makes the later ones fail too, so one test of the
  // stream after the loop covers them all.
  if (!f || mode.mode_class < 1 || mode.mode_class > table.class_count) return false;
  const SymmetryClass& cls = table.classes[std::size_t(mode.mode_class - 1)];
  CylinderTable& t = st.cylinders;
  if (expand_cylinders_by_symmetry(list, count, cls, st.symmetry_order, t) !=
      ExpansionStatus::kDone)
    return false;
  // Has to follow the expansion, which fills the cells.
  for (Cylinder& c : t.cells) c.colour = kColourPlain;

  ExpansionCoefficients& co = state.loaded.coefficients;
  co.groups = t.group_count;
  co.members = cls.member_count;
  co.cylinder_terms = 4 * st.order + 2;
  co.centre_terms = 4 * st.gorder + 2;
  co.a1 = complex_array(r[12]);
  co.a2 = complex_array(r[13]);
  co.o1 = complex_array(r[14]);
  co.o2 = complex_array(r[15]);
  co.o3 = complex_array(r[16]);
  co.o4 = complex_array(r[17]);
  co.o5 = complex_array(r[18]);
  co.o6.assign(std::size_t(co.centre_terms), Complex());
  // With 3 groups, 2 members and order 5 this is 3 * 2 * 22 = 132 entries, for a1 and for a2.
  const std::size_t cells = std::size_t(co.groups) * co.members * co.cylinder_terms;
  if (co.a1.size() != cells || co.a2.size() != cells ||
      co.o1.size() != std::size_t(co.centre_terms))
    return false;
  // Set only once the sizes agree. After a false return the state may be partly filled, without
  // this call having marked the coefficients as present.
  co.present = true;
  if (st.matrix_index == st.jacket_index && st.matrix_index == st.cladding.cladding_index)
    state.settings.ignore_cladding = true;
  return true;
}

}  // namespace viewer::testing
