// The values of one dialog's controls and the rules of the typed set and get, shared
// by the Qt layer (which mirrors the model into widgets) and the in-memory layer.
// Not thread safe by itself: each layer guards its models with its own lock.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "resources/dialog_template.h"

namespace platform {

struct ControlState {
  const resources::ControlTemplate* source = nullptr;
  int id = resources::kNoId;
  resources::ControlKind kind = resources::ControlKind::label;
  std::string text;      // edits, labels, buttons, group boxes
  bool checked = false;  // check boxes and radio buttons
  int selection = 0;     // drop-down lists: 1..n, 0 for none
  std::vector<std::string> items;
  bool enabled = true;
  bool visible = true;
  int progress_min = 0;
  int progress_max = 100;
  int progress_pos = 0;
};

// One callback per control, and one for the dialog's own id.
struct CallbackTable {
  std::vector<std::pair<int, DialogCallback>> entries;
  DialogCallback find(int control_id) const;
};

struct DialogModel {
  const resources::DialogTemplate* source = nullptr;
  int resource_id = 0;
  std::string title;
  std::vector<ControlState> controls;
  CallbackTable callbacks;
};

DialogModel build_dialog_model(const resources::DialogTemplate& dialog);

// Installs or replaces the callback of a control or of the dialog's own id; an id the
// dialog does not hold does nothing.
void model_set_callback(DialogModel& model, int control_id, DialogCallback callback);

// Position of the control with that id in model.controls, or -1.
int find_control(const DialogModel& model, int control_id);

// The radio buttons that exclude each other: the run of adjacent radio buttons in the
// template around position pos, as [first, last).
std::pair<std::size_t, std::size_t> radio_group(const DialogModel& model, std::size_t pos);

// Each set returns the position of the control it changed, or -1 when the dialog has
// no such control or the property does not apply (then nothing changes).
int model_set_integer(DialogModel& model, int control_id, int value, int index);
int model_set_logical(DialogModel& model, int control_id, bool value, int index);
int model_set_text(DialogModel& model, int control_id, std::string_view text, int index);

// Each get returns false and leaves value unchanged when the property does not apply.
bool model_get_integer(const DialogModel& model, int control_id, int& value, int index);
bool model_get_logical(const DialogModel& model, int control_id, bool& value, int index);
bool model_get_text(const DialogModel& model, int control_id, std::string& text, int index);

// A user's click on the control at pos: a check box toggles, a radio button is checked
// and its group unchecked. Other kinds keep their values.
void model_click(DialogModel& model, std::size_t pos);

// Whether a user may type text into the control at pos (digits-only edits accept
// the digits 0 to 9 only; read-only edits and other kinds accept nothing).
bool model_accepts_typing(const DialogModel& model, std::size_t pos, std::string_view text);

}  // namespace platform
