// Dialog templates of the three programs as plain data: what a dialog resource holds
// (caption, font, geometry in dialog units, style) and its controls in creation order.
#pragma once

#include <string>
#include <vector>

namespace resources {

// Control id of texts, group boxes and pictures that the programs never address.
inline constexpr int kNoId = -1;

enum class ControlKind {
  push_button,
  default_push_button,
  check_box,
  radio_button,
  edit,
  label,
  group_box,
  drop_down_list,
  progress_bar,
  picture,
  frame,
};

// Control flags, combined with |.
inline constexpr unsigned kHidden = 1u << 0;
inline constexpr unsigned kDisabled = 1u << 1;
inline constexpr unsigned kDigitsOnly = 1u << 2;
inline constexpr unsigned kReadOnly = 1u << 3;
inline constexpr unsigned kRightAligned = 1u << 4;
inline constexpr unsigned kCentred = 1u << 5;
inline constexpr unsigned kMultiLine = 1u << 6;
inline constexpr unsigned kSmooth = 1u << 7;  // progress bar drawn as one bar, not blocks

// Dialog style flags.
inline constexpr unsigned kSystemMenu = 1u << 0;
inline constexpr unsigned kMinimiseBox = 1u << 1;
inline constexpr unsigned kInTaskbar = 1u << 2;
inline constexpr unsigned kToolWindow = 1u << 3;
inline constexpr unsigned kCentredOnScreen = 1u << 4;  // position ignored

struct ControlTemplate {
  int id = kNoId;
  ControlKind kind = ControlKind::label;
  std::string text;
  std::vector<std::string> items;           // drop-down lists only
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  unsigned flags = 0;
  int bitmap = 0;  // pictures: the bitmap resource shown
};

struct DialogTemplate {
  int resource_id = 0;
  std::string caption;
  std::string font_name;
  int font_size = 0;                        // points
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  unsigned style = 0;
  std::vector<ControlTemplate> controls;
};

enum class Program { viewer, install, uninstall };

// The template of one program's dialog resource; nullptr when it has none of that id.
const DialogTemplate* find_dialog_template(Program program, int resource_id);

// The control of a template with that id; nullptr for kNoId or an id it does not hold.
const ControlTemplate* find_control_template(const DialogTemplate& dialog, int control_id);

}  // namespace resources
