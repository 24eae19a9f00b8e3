// Position and symmetry files read into a load's own records, and the installation
// folder from the installation key.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/mode/structure_files.h"

namespace viewer {
namespace {

// A count from the file is refused when the rest of the file could not hold that
// many statements (each takes a record with at least one character).
void check_count(const textio::RecordSource& file, const std::string& path, std::int64_t count) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  if (!ec && count > 0 && std::uint64_t(count) > bytes / 2 + 1) file.fail(textio::kTooMuchData);
}

}  // namespace

void read_position_records(const std::string& path, ModeSet& m) {
  textio::RecordSource file = textio::RecordSource::open_file(path, textio::kChannelStructure);
  FibreStructure& s = m.structure;
  CladdingRecord& cl = s.cladding;
  std::int32_t count = 0;
  textio::read_list(file, {&s.symmetry_order});
  textio::read_list(file, {&count});
  textio::read_list(file, {&s.order});
  textio::read_list(file, {&s.gorder});
  textio::read_list(file, {&s.matrix_index});
  textio::read_list(file, {&s.jacket_index});
  textio::read_list(file, {&cl.inner_radius, &cl.outer_radius, &cl.cladding_index});
  check_count(file, path, count);
  CylinderInputList& list = m.input_list;
  list.count = count;
  list.items.assign(count > 0 ? std::size_t(count) : 0, Cylinder{});
  // One record reused: a line ended early keeps the previous line's values.
  Cylinder c;
  c.rho = c.phi = c.radius = 0.0;
  c.code = c.flag = 0;
  for (Cylinder& item : list.items) {
    textio::read_list(file, {&c.rho, &c.phi, &c.radius, &c.index, &c.code, &c.flag});
    item = c;
    item.colour = 0;
    item.reserved = 0;
  }
  if (s.matrix_index == cl.cladding_index && s.jacket_index == cl.cladding_index) {
    for (const Cylinder& item : list.items)
      if (cl.inner_radius < item.rho + item.radius) {
        cl.inner_radius = item.rho + item.radius;
        cl.outer_radius = cl.inner_radius + 0.1;
      }
  }
}

void read_symmetry_records(const std::string& path, ModeSet& m) {
  textio::RecordSource file = textio::RecordSource::open_file(path, textio::kChannelStructure);
  SymmetryTable& t = m.symmetry;
  std::int32_t k = 0;
  textio::read_list(file, {&k});
  check_count(file, path, k);
  t.class_count = k;
  t.classes.assign(k > 0 ? std::size_t(k) : 0, SymmetryClass{});
  textio::read_list(file, {&t.header_value});
  for (SymmetryClass& c : t.classes)
    textio::read_list(file, {&c.member_count, &c.mirror_parity_1, &c.mirror_parity_2});
}

void refresh_install_folder(ViewerState& state) {
  state.files.install_folder.clear();
  platform::RegistryKey key;
  if (!key.open()) return;
  std::string installed;
  platform::RegistryValue v;
  for (std::size_t i = 0; key.enum_value(i, 1024, 512, v) == platform::EnumResult::ok; ++i) {
    const std::string name(textio::trim_right(v.name.substr(0, v.name.find('\0'))));
    const std::string data = v.data.substr(0, v.data.find('\0'));
    if (name == "Installed") installed = data;
  }
  key.close();
  if (textio::trim_right(installed).empty()) return;
  const std::size_t k = installed.rfind('"');
  const std::string folder = k != std::string::npos && k >= 2 ? installed.substr(1, k - 1) : "";
  state.files.install_folder = std::string(textio::trim_right(folder)) + "/";
}

}  // namespace viewer
