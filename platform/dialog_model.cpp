/*
 * Turns a dialog template into a mutable model and applies typed reads and writes, clicks and
 * typing checks to it. The functions that take a control id first turn it into a position with
 * find_control, then let the control's kind and the property index decide what happens; the click
 * and typing functions take a position that must already be valid. Program writes and user clicks
 * on toggles share one helper, so radio buttons exclude each other either way. A refused read or
 * write leaves the model and the caller's variable as they were. Controls keep template order,
 * which the radio grouping depends on.
 */
#include "platform/dialog_model.h"

#include <charconv>

namespace platform {

using resources::ControlKind;

namespace {

// Toggles pass this test too, because they carry a caption. Code that wants their checked state
// must therefore test is_toggle first.
bool holds_text(ControlKind kind) {
  switch (kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
    case ControlKind::check_box:
    case ControlKind::radio_button:
    case ControlKind::edit:
    case ControlKind::label:
    case ControlKind::group_box:
      return true;
    default:
      return false;
  }
}

bool is_toggle(ControlKind kind) {
  return kind == ControlKind::check_box || kind == ControlKind::radio_button;
}

// Only checking a radio button touches its neighbours. Unchecking one changes that button alone,
// so a group can end up with none checked.
void set_checked(DialogModel& model, std::size_t pos, bool value) {
  if (value && model.controls[pos].kind == ControlKind::radio_button) {
    const auto [first, last] = radio_group(model, pos);
    for (std::size_t k = first; k < last; ++k) model.controls[k].checked = false;
  }
  // This comes after the group is cleared, because the cleared run includes pos itself.
  model.controls[pos].checked = value;
}

// The text a get of the value returns: a list's selected item, else the control's text.
const std::string* value_text(const ControlState& c) {
  // Static, so the pointer stays valid after the return. A list with nothing selected thus reads
  // as empty text, while nullptr means that the kind has no text at all.
  static const std::string empty;
  if (c.kind == ControlKind::drop_down_list) {
    if (c.selection < 1 || c.selection > static_cast<int>(c.items.size())) return &empty;
    return &c.items[c.selection - 1];
  }
  return holds_text(c.kind) ? &c.text : nullptr;
}

// An integer written in the text, blanks around it allowed.
bool parse_integer(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a minus sign but not a plus, so the plus is dropped here: " +12 " becomes
  // "12".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be used up: "12x" stops at the x and fails, as does a number too large for
  // int. The caller's value is written only after this test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

// The first match decides, which is enough because model_set_callback keeps one entry per id. An
// entry holding a null callback looks the same to callers as no entry.
DialogCallback CallbackTable::find(int control_id) const {
  for (const auto& [id, callback] : entries) {
    if (id == control_id) return callback;
  }
  return nullptr;
}

void model_set_callback(DialogModel& model, int control_id, DialogCallback callback) {
  // The dialog's own id is compared separately because it need not belong to any control.
  if (control_id != model.resource_id && find_control(model, control_id) < 0) return;
  for (auto& entry : model.callbacks.entries) {
    if (entry.first == control_id) {
      entry.second = callback;
      return;
    }
  }
  model.callbacks.entries.emplace_back(control_id, callback);
}

// The model keeps pointers to the template and its controls, so the template must outlive it.
// Checked state, selection and progress are not taken from the template and start at the
// ControlState defaults.
DialogModel build_dialog_model(const resources::DialogTemplate& dialog) {
  DialogModel model;
  model.source = &dialog;
  model.resource_id = dialog.resource_id;
  model.title = dialog.caption;
  model.controls.reserve(dialog.controls.size());
  for (const auto& t : dialog.controls) {
    ControlState c;
    c.source = &t;
    c.id = t.id;
    c.kind = t.kind;
    c.text = t.text;
    c.items = t.items;
    c.enabled = (t.flags & resources::kDisabled) == 0;
    c.visible = (t.flags & resources::kHidden) == 0;
    model.controls.push_back(std::move(c));
  }
  return model;
}

int find_control(const DialogModel& model, int control_id) {
  // This is the id a ControlState starts with, so it names no particular control and must not
  // match one.
  if (control_id == resources::kNoId) return -1;
  for (std::size_t k = 0; k < model.controls.size(); ++k) {
    if (model.controls[k].id == control_id) return static_cast<int>(k);
  }
  return -1;
}

// Grows outwards from pos in both directions. With a label, three radio buttons and a check box at
// positions 0 to 4, pos 2 gives [1, 4). The kind at pos itself is not tested, so callers pass a
// radio button.
std::pair<std::size_t, std::size_t> radio_group(const DialogModel& model, std::size_t pos) {
  auto is_radio = [&](std::size_t k) {
    return model.controls[k].kind == ControlKind::radio_button;
  };
  std::size_t first = pos;
  while (first > 0 && is_radio(first - 1)) --first;
  std::size_t last = pos + 1;
  while (last < model.controls.size() && is_radio(last)) ++last;
  return {first, last};
}

int model_set_integer(DialogModel& model, int control_id, int value, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0) return -1;
  ControlState& c = model.controls[pos];
  switch (index) {
    case kIndexValue:
      // Toggles must be tested before holds_text, or setting 1 would replace a check box's caption
      // with "1" instead of checking it.
      if (is_toggle(c.kind)) {
        set_checked(model, pos, value != 0);
      } else if (c.kind == ControlKind::drop_down_list) {
        // Out of range clears the selection, as a list box does.
        c.selection = value >= 1 && value <= static_cast<int>(c.items.size()) ? value : 0;
      } else if (c.kind == ControlKind::progress_bar) {
        c.progress_pos = value;
      } else if (holds_text(c.kind)) {
        c.text = std::to_string(value);
      } else {
        return -1;
      }
      return pos;
    case kIndexEnabled:
      c.enabled = value != 0;
      return pos;
    case kIndexProgressMin:
    case kIndexProgressMax:
    case kIndexProgressPos:
      if (c.kind != ControlKind::progress_bar) return -1;
      (index == kIndexProgressMin   ? c.progress_min
       : index == kIndexProgressMax ? c.progress_max
                                    : c.progress_pos) = value;
      return pos;
    default:
      return -1;
  }
}

int model_set_logical(DialogModel& model, int control_id, bool value, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0) return -1;
  ControlState& c = model.controls[pos];
  if (index == kIndexEnabled) {
    c.enabled = value;
    return pos;
  }
  // Stricter than the integer set: a list, progress bar or text control refuses a logical value.
  if (index != kIndexValue || !is_toggle(c.kind)) return -1;
  set_checked(model, pos, value);
  return pos;
}

int model_set_text(DialogModel& model, int control_id, std::string_view text, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0 || index != kIndexValue) return -1;
  ControlState& c = model.controls[pos];
  // A drop-down list is refused here although model_get_text can read its selected item; its
  // selection is changed by number.
  if (!holds_text(c.kind)) return -1;
  c.text = std::string(text);
  return pos;
}

bool model_get_integer(const DialogModel& model, int control_id, int& value, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0) return false;
  const ControlState& c = model.controls[pos];
  switch (index) {
    case kIndexValue:
      if (is_toggle(c.kind)) {
        value = c.checked ? 1 : 0;
      } else if (c.kind == ControlKind::drop_down_list) {
        value = c.selection;
      } else if (c.kind == ControlKind::progress_bar) {
        value = c.progress_pos;
      } else {
        // Text that is not an integer makes the get fail, so an edit holding "abc" leaves the
        // caller's value alone.
        return holds_text(c.kind) && parse_integer(c.text, value);
      }
      return true;
    case kIndexEnabled:
      value = c.enabled ? 1 : 0;
      return true;
    case kIndexProgressMin:
    case kIndexProgressMax:
    case kIndexProgressPos:
      if (c.kind != ControlKind::progress_bar) return false;
      value = index == kIndexProgressMin   ? c.progress_min
              : index == kIndexProgressMax ? c.progress_max
                                           : c.progress_pos;
      return true;
    case kIndexTextLength: {
      // Counts the bytes of the text that model_get_text would return. For a list of "ab" and
      // "cdef", selection 2 gives 4 and selection 0 gives 0.
      const std::string* text = value_text(c);
      if (text == nullptr) return false;
      value = static_cast<int>(text->size());
      return true;
    }
    default:
      return false;
  }
}

bool model_get_logical(const DialogModel& model, int control_id, bool& value, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0) return false;
  const ControlState& c = model.controls[pos];
  if (index == kIndexEnabled) {
    value = c.enabled;
    return true;
  }
  if (index != kIndexValue || !is_toggle(c.kind)) return false;
  value = c.checked;
  return true;
}

bool model_get_text(const DialogModel& model, int control_id, std::string& text, int index) {
  const int pos = find_control(model, control_id);
  if (pos < 0 || index != kIndexValue) return false;
  const std::string* value = value_text(model.controls[pos]);
  if (value == nullptr) return false;
  text = *value;
  return true;
}

// Does not look at the enabled state; the caller checks that first. Clicking a radio button that
// is already checked leaves it checked.
void model_click(DialogModel& model, std::size_t pos) {
  ControlState& c = model.controls[pos];
  if (c.kind == ControlKind::check_box) c.checked = !c.checked;
  if (c.kind == ControlKind::radio_button) set_checked(model, pos, true);
}

// Applies to typing only: model_set_text ignores these flags, so the program can still fill a
// read-only edit. Empty text passes the digits test, while "-5" fails on its sign.
bool model_accepts_typing(const DialogModel& model, std::size_t pos, std::string_view text) {
  const ControlState& c = model.controls[pos];
  if (c.kind != ControlKind::edit) return false;
  const unsigned flags = c.source->flags;
  if (flags & resources::kReadOnly) return false;
  if (flags & resources::kDigitsOnly) {
    for (char ch : text) {
      if (ch < '0' || ch > '9') return false;
    }
  }
  return true;
}

}  // namespace platform
