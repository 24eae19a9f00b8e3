#include "viewer/mode/mode_load.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "textio/records.h"
#include "textio/system_reason.h"
#include "viewer/mode/binary_coefficients.h"
#include "viewer/mode/coefficient_arrays.h"
#include "viewer/mode/file_lookup.h"
#include "viewer/mode/framed_file.h"
#include "viewer/mode/incident_wave.h"
#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/position_file.h"
#include "viewer/mode/run_parameters.h"
#include "viewer/mode/silica.h"
#include "viewer/mode/structure_files.h"
#include "viewer/mode/symmetry_file.h"
#include "viewer/mode/text_coefficients.h"

namespace viewer {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTwoPiC = 1883651567.3088531;
// The structure-only view has no file to bound its (zero) coefficient arrays by.
constexpr std::uint64_t kStructureViewMaxValues = std::uint64_t(1) << 24;

bool file_exists(const std::string& path) {
  // With the error code overload a path that cannot be examined counts as missing instead of
  // throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string trimmed(std::string_view text) {
  return std::string(textio::trim_right(text));
}

[[noreturn]] void refuse(const std::string& text) {
  throw LoadRefusal{text};
}

struct Load {
  const LoadRequest& request;
  LoadFound found;
  LoadedMode& m = found.mode;
  std::string install_folder = request.install_folder;
};

// Needs wavelength and n_eff. A wavelength of 1.55 and an index of 1.45 give k0 = 4.0537 and beta
// = 5.8778. For diffraction runs build_incident_wave later replaces beta.
void derive_constants(ModeData& mode) {
  mode.k0 = kTwoPi / mode.wavelength;
  mode.beta = {mode.n_eff.real() * mode.k0, mode.n_eff.imag() * mode.k0};
  mode.omega = kTwoPiC / mode.wavelength;
}

bool media_equal(const FibreStructure& s) {
  // An exact comparison, made before the silica sentinels are replaced: three sentinels count as
  // equal, but a sentinel and a medium given by number do not.
  return s.matrix_index == s.jacket_index && s.matrix_index == s.cladding.cladding_index;
}

void media_test(Load& load, bool at_once) {
  if (!media_equal(load.m.structure)) return;
  load.found.equal_media = true;
  load.found.show_equal_media_at_once = at_once;
}

[[noreturn]] void refuse_class(Load& load, const std::string& symmetry_path) {
  refuse("The mode class " + std::to_string(load.m.mode.mode_class) + " of the symmetry file " +
         bare_file_name(symmetry_path) + " cannot be expanded.");
}

// The class of the loaded mode, refused when the table has none by that number or
// when it has no members to expand with.
const SymmetryClass& mode_class_of(Load& load, const std::string& symmetry_path) {
  const SymmetryTable& t = load.m.symmetry;
  const std::int32_t k = load.m.mode.mode_class;
  const std::string file = bare_file_name(symmetry_path);
  if (k < 1 || k > t.class_count || std::size_t(k) > t.classes.size())
    refuse("The mode class " + std::to_string(k) + " is not in the symmetry file " + file + ".");
  const SymmetryClass& cls = t.classes[std::size_t(k - 1)];
  if (cls.member_count < 1) refuse_class(load, symmetry_path);
  return cls;
}

void set_plain_colours(CylinderTable& table) {
  for (Cylinder& c : table.cells) c.colour = kColourPlain;
}

void replace_silica_sentinels(LoadedMode& m) {
  const Complex sentinel{-1.0, -1.0};
  const Complex silica = silica_index_sellmeier(m.mode.wavelength);
  CylinderTable& table = m.structure.cylinders;
  for (int g = 1; g <= table.group_count; ++g)
    for (int j = 1, n = members_in_group(table, g); j <= n; ++j)
      if (table.cell(g, j).index == sentinel) table.cell(g, j).index = silica;
  for (Complex* medium :
       {&m.structure.matrix_index, &m.structure.jacket_index, &m.structure.cladding.cladding_index})
    if (*medium == sentinel) *medium = silica;
}

// Symmetry file, class, expansion, lattice, colours and the silica sentinel; returns
// the member extent of the loaded class. A structure whose table the coefficient file
// could not hold (capacity in cells) is refused as that file's failure.
std::int32_t build_structure(Load& load, std::uint64_t capacity_cells, int channel,
                             const std::string& file) {
  const LoadRequest& request = load.request;
  const std::string path = find_symmetry_file(
      request.data_folder,
      [&] {
        if (request.reread_install_folder) load.install_folder = request.reread_install_folder();
        return load.install_folder;
      },
      load.m.structure.symmetry_order);
  try {
    load.m.symmetry = read_symmetry_table(path, load.install_folder);
  } catch (const SymmetryFileUnreadable& f) {
    refuse(textio::with_reason(f.what(), f.reason()));
  }
  const SymmetryClass cls = mode_class_of(load, path);
  if (!structure_fits(load.m, cls.member_count, capacity_cells))
    throw textio::Failure(textio::kTooMuchData, channel, file);
  if (!expand_structure(load.m, cls)) refuse_class(load, path);
  compute_lattice_geometry(load.m.structure.cylinders, load.m.lattice);
  set_plain_colours(load.m.structure.cylinders);
  replace_silica_sentinels(load.m);
  return cls.member_count;
}

// The name as the file system holds it: a dot appended to a name without one
// names the same file, as it does where these files come from.
std::string open_name(const std::string& name) {
  // load_mode_file turns "mode" into "mode."; if only "mode" exists, the dot is dropped again
  // here.
  if (!file_exists(name) && !name.empty() && name.back() == '.' &&
      file_exists(name.substr(0, name.size() - 1)))
    return name.substr(0, name.size() - 1);
  return name;
}

void read_text_mode(Load& load, const std::string& name) {
  const std::string& data_folder = load.request.data_folder;
  const std::string path = open_name(name);
  textio::RecordSource file = textio::RecordSource::open_file(path, textio::kChannelCoefficients);
  load.found.operation_kind = read_run_parameters(data_folder, load.m.mode);
  const std::string position_name = read_text_header(file, load.m.mode);
  derive_constants(load.m.mode);

  // The bare name in the data folder.
  const std::string bare = bare_file_name(position_name);
  load.found.position_label = bare;
  const std::string position_path = trimmed(data_folder) + bare;
  if (!file_exists(position_path))
    refuse(textio::with_reason("The position file " + trimmed(bare) + " could not be found.",
                               textio::path_reason(position_path)));
  read_position_records(position_path, load.m);
  load.found.box_radius = load.m.structure.cladding.outer_radius;
  media_test(load, true);

  std::error_code ec;
  const std::uint64_t bytes = std::filesystem::file_size(path, ec);
  // A cell takes at least seven statements: two skipped lines, the cylinder line and
  // two coefficient lines of a1 and of a2, each a record of two bytes or more.
  const std::int32_t members =
      build_structure(load, ec ? 0 : bytes / 14 + 1, textio::kChannelCoefficients, path);
  prescan_text_order(file, load.m.structure);
  read_text_coefficients(file, load.m, members, ec ? 0 : bytes);
}

void read_binary_mode(Load& load, const std::string& name) {
  const std::string path = open_name(name);
  FramedReader file = FramedReader::open_file(path, textio::kChannelCoefficients);
  const BinaryHeader header = read_binary_header(file, load.m);
  load.found.operation_kind = header.operation_kind;
  derive_constants(load.m.mode);
  // The binary file holds its structure itself and names no position file; the name
  // of the previous load's must not stay beside it.
  load.found.position_label = "-";
  load.found.box_radius = load.m.structure.cladding.outer_radius;
  media_test(load, false);
  // A cell takes at least two complex values in each of a1 and a2.
  const std::int32_t members =
      build_structure(load, file.remaining() / 64, textio::kChannelCoefficients, path);
  read_binary_coefficients(file, load.m, members);
  file.close();
}

void read_structure_view(Load& load, const std::string& name) {
  load.found.position_label = bare_file_name(name);
  load.m.mode.mode_class = 1;
  read_position_records(name, load.m);
  load.found.box_radius = load.m.structure.cladding.outer_radius;
  const std::int32_t members =
      build_structure(load, kStructureViewMaxValues, textio::kChannelStructure, name);
  const FibreStructure& s = load.m.structure;
  if (!allocate_coefficients(load.m.coefficients, s.cylinders.group_count, members, s.order,
                             s.gorder, kStructureViewMaxValues))
    throw textio::Failure(textio::kTooMuchData, textio::kChannelStructure, name);
}

std::string failure_text(const textio::Failure& f) {
  return textio::with_reason("Error reading " + trimmed(f.file()) + " (channel " +
                                 std::to_string(f.channel()) + "): " + f.name() + ".",
                             f.reason());
}

}  // namespace

bool is_binary_coefficient_name(const std::string& name) {
  const std::size_t k = name.rfind('.');
  if (k == std::string::npos) return false;
  // Only the last dot and three characters after it count, and case matters: "a.fbb" is binary,
  // "a.FBB" is not. A shorter extension is padded with blanks to compare as four characters.
  std::string ext = name.substr(k, 4);
  ext.resize(4, ' ');
  return ext == ".fbb";
}

LoadFound load_mode(const LoadRequest& request, const LoadedMode& previous) {
  std::string name = request.name;
  if (!file_exists(name))
    throw LoadRefusal{
        textio::with_reason("Sorry, file " + name + " not found.", textio::path_reason(name)),
        "Lumorra File Error", false};

  const LoadedMode& was = previous;
  Load load{request, {}};
  load.m = {was.structure, was.input_list, was.symmetry, was.mode, {}, was.lattice};
  try {
    if (request.structure_view) {
      read_structure_view(load, name);
    } else {
      if (name.find('.') == std::string::npos) name += '.';
      if (is_binary_coefficient_name(name))
        read_binary_mode(load, name);
      else
        read_text_mode(load, name);
      const std::int32_t kind = load.found.operation_kind;
      if (kind == 2 || kind == 4)
        build_incident_wave(load.m.structure, load.m.mode, load.m.coefficients);
      load.found.name = name;
    }
  } catch (const textio::Failure& f) {
    throw LoadRefusal{failure_text(f), "Lumorra File Error"};
  } catch (const std::bad_alloc&) {
    // The readers bound every allocation by the file; this is the last guard.
    throw LoadRefusal{"Not enough memory to load " + name + ".", "Lumorra File Error"};
  }
  load.m.coefficients.present = true;
  return std::move(load.found);
}

}  // namespace viewer
