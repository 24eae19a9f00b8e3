// Position and symmetry files read into a load's own records, and the installation
// folder from the installation key.
#include <string>

#include "viewer/mode/install_folder.h"
#include "viewer/mode/position_file.h"
#include "viewer/mode/structure_files.h"
#include "viewer/mode/symmetry_file.h"

namespace viewer {

void read_position_records(const std::string& path, ModeSet& m) {
  PositionFileData d = read_position_file(path);
  FibreStructure& s = m.structure;
  s.symmetry_order = d.symmetry_order;
  s.order = d.order;
  s.gorder = d.gorder;
  s.matrix_index = d.matrix_index;
  s.jacket_index = d.jacket_index;
  s.cladding = d.cladding;
  m.input_list = std::move(d.list);
}

void read_symmetry_records(const std::string& path, ModeSet& m) {
  // The caller has found the file already; no second folder to fall back on.
  m.symmetry = read_symmetry_table(path, {});
}

void refresh_install_folder(ViewerState& state) {
  read_install_folder(state);
}

}  // namespace viewer
