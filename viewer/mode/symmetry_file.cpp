#include "viewer/mode/symmetry_file.h"

#include "textio/free_form.h"

namespace viewer {

std::string symmetry_file_name(int symmetry_order) {
  if (symmetry_order == 0) return "nosym.txt";
  // Built by appending: "c" + std::to_string(...) trips a false -Wrestrict of GCC 12 at -O3.
  std::string name = "c";
  name += std::to_string(symmetry_order);
  name += "v.txt";
  return name;
}

SymmetryTable read_symmetry_table(const std::string& path, std::string_view install_folder) {
  auto open = [&]() -> textio::RecordSource {
    try {
      return textio::RecordSource::open_file(path, textio::kChannelStructure);
    } catch (const textio::Failure& first) {
      const std::string_view folder = textio::trim_right(install_folder);
      if (folder.empty()) throw SymmetryFileUnreadable(path, first.reason());
      const std::string other = std::string(folder) + path;
      try {
        return textio::RecordSource::open_file(other, textio::kChannelStructure);
      } catch (const textio::Failure& second) {
        throw SymmetryFileUnreadable(other, second.reason());
      }
    }
  };
  textio::RecordSource src = open();
  SymmetryTable table;
  textio::read_list(src, {&table.class_count});
  textio::read_list(src, {&table.header_value});
  // Classes are pushed as read: the count is not trusted for an allocation.
  for (std::int32_t k = 0; k < table.class_count; ++k) {
    SymmetryClass c;
    textio::read_list(src, {&c.member_count, &c.mirror_parity_1, &c.mirror_parity_2});
    table.classes.push_back(c);
  }
  return table;
}

}  // namespace viewer
