#include "viewer/mode/text_coefficients.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "textio/free_form.h"
#include "viewer/mode/coefficient_arrays.h"

namespace viewer {
namespace {

using textio::TextTarget;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// A conversion of an in-memory text is part of a file's statement: its failure names
// the file.
[[noreturn]] void fail_in_file(const textio::RecordSource& file, const textio::Failure& f) {
  file.fail(f.name());
}

void skip_line(textio::RecordSource& file) {
  std::string text;
  textio::read_list(file, {TextTarget{&text, 256}});
}

// The values of one cylinder line or coefficient line. They persist from line to
// line, as the free-form rules leave a target unchanged on a null value or a slash.
struct LineValues {
  std::string label_1, label_2;
  std::int32_t m = 0;
  double re = 0.0, im = 0.0;
  std::string re_text, im_text;
  double rho = 0.0, phi = 0.0, radius = 0.0;
  Complex index{0.0, 0.0};
  std::int32_t code = 0;
};

void read_cylinder_line(textio::RecordSource& file, LineValues& v) {
  textio::read_list(file, {&v.rho, &v.phi, &v.radius, &v.index, &v.code});
}

Complex read_coefficient_line(textio::RecordSource& file, LineValues& v) {
  textio::read_list(file,
                    {TextTarget{&v.label_1, 256}, TextTarget{&v.label_2, 256}, &v.m, &v.re, &v.im});
  return {v.re, v.im};
}

// Exactly "NaN" stands for 0; every other text is a free-form double.
double a2_part(const textio::RecordSource& file, const std::string& text) {
  const std::string_view t = textio::trim_right(text);
  if (t == "NaN") return 0.0;
  double value = 0.0;
  try {
    textio::read_list(t, {&value});
  } catch (const textio::Failure& f) {
    fail_in_file(file, f);
  }
  return value;
}

Complex read_a2_line(textio::RecordSource& file, LineValues& v) {
  textio::read_list(file, {TextTarget{&v.label_1, 256}, TextTarget{&v.label_2, 256}, &v.m,
                           TextTarget{&v.re_text, 256}, TextTarget{&v.im_text, 256}});
  return {a2_part(file, v.re_text), a2_part(file, v.im_text)};
}

// |m| as an expansion order; one whose term count would not fit is refused.
std::int32_t order_of(const textio::RecordSource& file, std::int32_t m) {
  const std::int64_t k = std::llabs(std::int64_t(m));
  if (expansion_terms(k) < 0) file.fail(textio::kTooMuchData);
  return std::int32_t(k);
}

// Room for the first values of a block; more is taken only as the file gives it.
constexpr std::uint64_t kFirstReserve = std::uint64_t(1) << 14;

// Moves values of the file's order (cell by cell, t fastest) into the array's order
// (group fastest), the members the file leaves out zero, and releases the file's
// order before the next array is allocated.
void place_in_cells(std::vector<Complex>& from, std::vector<Complex>& to, ExpansionCoefficients& c,
                    const CylinderTable& table, std::size_t size) {
  to.assign(size, {});
  std::size_t k = 0;
  for (int g = 1; g <= c.groups; ++g)
    for (int j = 1, n = std::min(members_in_group(table, g), c.members); j <= n; ++j)
      for (int t = 1; t <= c.cylinder_terms; ++t) c.at(to, g, j, t) = from[k++];
  std::vector<Complex>().swap(from);
}

}  // namespace

std::string read_text_header(textio::RecordSource& file, ModeData& mode) {
  std::string record;
  std::size_t first = std::string::npos;
  while (first == std::string::npos) {
    if (!file.next_record(record)) file.fail(textio::kEndOfFile);
    for (std::size_t i = 0; i < record.size(); ++i)
      if (!is_blank(record[i])) {
        first = i;
        break;
      }
  }
  std::string name;
  if (record[first] == '/') {
    std::size_t end = first;
    while (end < record.size() && !is_blank(record[end])) ++end;
    name = record.substr(first, end - first);
  } else {
    try {
      textio::read_list(std::string_view(record), {TextTarget{&name, 256}});
    } catch (const textio::Failure& f) {
      fail_in_file(file, f);
    }
  }
  if (name.size() > 256) name.resize(256);
  textio::read_list(file, {&mode.mode_class});
  textio::read_list(file, {&mode.n_eff});
  textio::read_list(file, {&mode.wavelength});
  return std::string(textio::trim_right(name));
}

void prescan_text_order(textio::RecordSource& file, FibreStructure& structure) {
  LineValues v;
  for (int i = 0; i < 3; ++i) skip_line(file);
  read_cylinder_line(file, v);
  read_coefficient_line(file, v);
  structure.order = order_of(file, v.m);
  file.rewind();
  for (int i = 0; i < 4; ++i) skip_line(file);
}

void read_text_coefficients(textio::RecordSource& file, LoadedMode& m, std::int32_t members,
                            std::uint64_t file_bytes) {
  // Every statement takes a record of its own with at least one character besides
  // the line end (the last record may lack it).
  const std::uint64_t max_statements = file_bytes / 2 + 1;
  FibreStructure& s = m.structure;
  CylinderTable& table = s.cylinders;
  ExpansionCoefficients& c = m.coefficients;
  // An order the file cannot hold is refused before anything is read. a1 and a2 have
  // a cell for every member of the class, the file a block only for the members its
  // groups use (one for a group on the axis): allow two values per statement in
  // each, which covers every class up to some seventy members.
  const auto per_array = cylinder_values(table.group_count, members, s.order, 2 * max_statements);
  if (!per_array) file.fail(textio::kTooMuchData);

  // The values are kept in the file's order and placed once every cell is read, so
  // that memory grows with the values the file holds, not with the order it claims.
  const int terms = int(expansion_terms(s.order));
  std::vector<Complex> read_a1, read_a2;
  read_a1.reserve(std::size_t(std::min<std::uint64_t>(*per_array, kFirstReserve)));
  read_a2.reserve(read_a1.capacity());
  LineValues v;
  skip_line(file);
  for (int g = 1; g <= table.group_count; ++g) {
    const int group_members = std::min(members_in_group(table, g), members);
    for (int j = 1; j <= group_members; ++j) {
      skip_line(file);
      skip_line(file);
      read_cylinder_line(file, v);
      Cylinder& cell = table.cell(g, j);
      if (v.radius != cell.radius) {
        cell.radius = v.radius;
        cell.rho = v.rho;
      }
      for (int t = 1; t <= terms; ++t) read_a1.push_back(read_coefficient_line(file, v));
      for (int t = 1; t <= terms; ++t) read_a2.push_back(read_a2_line(file, v));
    }
  }
  c.groups = table.group_count;
  c.members = members;
  c.cylinder_terms = terms;
  place_in_cells(read_a1, c.a1, c, table, std::size_t(*per_array));
  place_in_cells(read_a2, c.a2, c, table, std::size_t(*per_array));

  skip_line(file);
  const Complex first = read_coefficient_line(file, v);
  s.gorder = order_of(file, v.m);
  // o1..o5 come from the file, o6 does not.
  const std::int64_t centre = expansion_terms(s.gorder);
  if (std::uint64_t(centre) * 5 > max_statements) file.fail(textio::kTooMuchData);
  c.centre_terms = std::int32_t(centre);
  for (auto* o : {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5, &c.o6}) o->clear();
  c.o1.push_back(first);
  for (int t = 2; t <= centre; ++t) c.o1.push_back(read_coefficient_line(file, v));
  for (auto* o : {&c.o2, &c.o3, &c.o4, &c.o5}) {
    skip_line(file);
    for (int t = 1; t <= centre; ++t) o->push_back(read_coefficient_line(file, v));
  }
  c.o6.assign(std::size_t(centre), {});
}

}  // namespace viewer
