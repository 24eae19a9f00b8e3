/*
 * Runs dialogs as records in memory and logs what the program does to them. Each init_dialog adds
 * a record with its own model; the program then reaches it by reference and the test side by
 * resource id. One mutex guards the records and the log, and it is not recursive, so every path
 * that ends in a callback changes the state under the lock, releases it and only then calls out.
 * Sets are logged and gets are not. Records stay in the list after being freed, so their last
 * state can still be read and pointers to them stay valid.
 */
#include "platform/memory_dialog_layer.h"

#include <utility>

namespace platform {

using resources::ControlKind;

// Derives from Dialog so that the reference the program holds is the record itself, and record_of
// can recognise it by address. Each record is allocated separately, so the address survives growth
// of the list.
struct MemoryDialogLayer::Record : Dialog {
  DialogModel model;
  bool shown = false;
  // Set once and never cleared. Calls by reference then ignore the record, while lookups by
  // resource id still find it.
  bool freed = false;
  // Counts changes from shown to closed, not calls of close_dialog.
  int close_count = 0;
  Record* owner = nullptr;

  DialogCallback callback_for(int control_id) const { return model.callbacks.find(control_id); }
};

MemoryDialogLayer::MemoryDialogLayer(resources::Program program) : program_(program) {}
// Defined here because destroying the unique_ptr list needs the complete Record type.
MemoryDialogLayer::~MemoryDialogLayer() = default;

// The caller holds the mutex. A freed record gives nullptr, which turns later program calls on
// that dialog into no-ops.
MemoryDialogLayer::Record* MemoryDialogLayer::record_of(Dialog& dialog) {
  for (auto& r : records_) {
    if (r.get() == &dialog) return r->freed ? nullptr : r.get();
  }
  return nullptr;
}

// Searches from the newest record, so after a second init_dialog with the same id the test API
// sees the second dialog. Freed records are returned too, which is_freed relies on. The caller
// holds the mutex.
MemoryDialogLayer::Record* MemoryDialogLayer::record_of(int resource_id) {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    if ((*it)->resource_id == resource_id) return it->get();
  }
  return nullptr;
}

// The caller must already hold the mutex, because this appends to the shared log without locking.
void MemoryDialogLayer::log(const Record& record, std::string operation, int control, int index,
                            std::string value) {
  calls_.push_back({record.resource_id, std::move(operation), control, index, std::move(value)});
}

Dialog* MemoryDialogLayer::init_dialog(int resource_id) {
  // The lookup and the model building need no lock, since they touch no record yet and program_
  // does not change after construction.
  const resources::DialogTemplate* source = resources::find_dialog_template(program_, resource_id);
  if (source == nullptr) return nullptr;
  auto record = std::make_unique<Record>();
  record->resource_id = resource_id;
  record->model = build_dialog_model(*source);
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
  return records_.back().get();
}

bool MemoryDialogLayer::show_modeless(Dialog& dialog, int show_state, Dialog* owner) {
  Record* r = nullptr;
  {
    std::lock_guard lock(mutex_);
    r = record_of(dialog);
    if (r == nullptr) return false;
    // Showing a dialog that is already shown succeeds without a log entry or a second init
    // callback. After a close, showing it again runs the init callback again.
    if (r->shown) return true;
    r->shown = true;
    // An owner that was freed or belongs to another layer counts as no owner.
    r->owner = owner != nullptr ? record_of(*owner) : nullptr;
    log(*r, "show", 0, show_state, "");
  }
  run_callback(*r, r->resource_id, kKindInit);
  return true;
}

void MemoryDialogLayer::set_callback(Dialog& dialog, int control_id, DialogCallback callback) {
  std::lock_guard lock(mutex_);
  if (Record* r = record_of(dialog)) model_set_callback(r->model, control_id, callback);
}

void MemoryDialogLayer::set_integer(Dialog& dialog, int control_id, int value, int index) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  // Logged before the model decides, so a set that names an unknown control or an unsuitable
  // property still appears in the log.
  log(*r, "set_integer", control_id, index, std::to_string(value));
  model_set_integer(r->model, control_id, value, index);
}

void MemoryDialogLayer::set_logical(Dialog& dialog, int control_id, bool value, int index) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  log(*r, "set_logical", control_id, index, value ? "true" : "false");
  model_set_logical(r->model, control_id, value, index);
}

void MemoryDialogLayer::set_text(Dialog& dialog, int control_id, std::string_view text, int index) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  log(*r, "set_text", control_id, index, std::string(text));
  model_set_text(r->model, control_id, text, index);
}

void MemoryDialogLayer::get_integer(Dialog& dialog, int control_id, int& value, int index) {
  std::lock_guard lock(mutex_);
  if (Record* r = record_of(dialog)) model_get_integer(r->model, control_id, value, index);
}

void MemoryDialogLayer::get_logical(Dialog& dialog, int control_id, bool& value, int index) {
  std::lock_guard lock(mutex_);
  if (Record* r = record_of(dialog)) model_get_logical(r->model, control_id, value, index);
}

void MemoryDialogLayer::get_text(Dialog& dialog, int control_id, std::string& text, int index) {
  std::lock_guard lock(mutex_);
  if (Record* r = record_of(dialog)) model_get_text(r->model, control_id, text, index);
}

void MemoryDialogLayer::set_title(Dialog& dialog, std::string_view title) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  log(*r, "set_title", 0, 0, std::string(title));
  r->model.title = std::string(title);
}

void MemoryDialogLayer::flush_dialog(Dialog& dialog) {
  std::lock_guard lock(mutex_);
  if (Record* r = record_of(dialog)) log(*r, "flush", 0, 0, "");
}

// Owned dialogs close before their owner, as windows do.
void MemoryDialogLayer::close_locked(Record& record, std::vector<Record*>& closed) {
  // Closing a dialog that is not shown adds nothing to closed, so no destroy callback follows. If
  // A owns B and B owns C, closing A fills closed with C, B, A.
  if (!record.shown) return;
  for (auto& other : records_) {
    if (other->owner == &record && other->shown) close_locked(*other, closed);
  }
  record.shown = false;
  ++record.close_count;
  log(record, "close", 0, 0, "");
  closed.push_back(&record);
}

void MemoryDialogLayer::close_dialog(Dialog& dialog) {
  std::vector<Record*> closed;
  {
    std::lock_guard lock(mutex_);
    Record* r = record_of(dialog);
    if (r == nullptr) return;
    close_locked(*r, closed);
  }
  // By now every dialog in the list is marked closed, so even the first destroy callback sees its
  // owner as no longer shown.
  for (Record* r : closed) run_callback(*r, r->resource_id, kKindDestroy);
}

// Hides the dialog without a close entry, a higher close count or a destroy callback. A program
// that wants those closes the dialog first. The record itself is kept.
void MemoryDialogLayer::free_dialog(Dialog& dialog) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  log(*r, "free", 0, 0, "");
  r->shown = false;
  r->freed = true;
}

// The callback runs without the lock: it calls the layer again.
void MemoryDialogLayer::run_callback(Record& record, int control_id, int kind) {
  DialogCallback cb = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Copied to a local because the table may change once the lock is released.
    cb = record.callback_for(control_id);
    if (cb == nullptr) return;
    // Written before the call, so whatever the callback does to the layer follows this entry in
    // the log.
    log(record, "callback", control_id, kind, "");
  }
  cb(record, control_id, kind);
}

// May return a freed dialog; calls made with it then do nothing.
Dialog* MemoryDialogLayer::dialog(int resource_id) {
  std::lock_guard lock(mutex_);
  return record_of(resource_id);
}

// The caller holds the mutex and may use record and pos only when this returns true. A freed
// dialog fails here because freeing also clears shown.
bool MemoryDialogLayer::user_action_allowed(int resource_id, int control_id, Record*& record,
                                            int& pos) {
  record = record_of(resource_id);
  if (record == nullptr || !record->shown) return false;
  pos = find_control(record->model, control_id);
  return pos >= 0 && record->model.controls[pos].enabled;
}

bool MemoryDialogLayer::click(int resource_id, int control_id) {
  Record* r = nullptr;
  bool closes = false;
  {
    std::lock_guard lock(mutex_);
    int pos = -1;
    if (!user_action_allowed(resource_id, control_id, r, pos)) return false;
    const ControlKind kind = r->model.controls[pos].kind;
    // The model changes before the callback runs, so a callback that reads a check box gets its
    // new state.
    model_click(r->model, pos);
    const bool push = kind == ControlKind::push_button || kind == ControlKind::default_push_button;
    // Decided under the lock but carried out after it, as close_dialog and run_callback both lock
    // for themselves. Other kinds without a callback only change their value, and the click still
    // returns true.
    closes = push && r->callback_for(control_id) == nullptr;
  }
  if (closes) {
    close_dialog(*r);
  } else {
    run_callback(*r, control_id, kKindClick);
  }
  return true;
}

bool MemoryDialogLayer::select_item(int resource_id, int control_id, int item) {
  Record* r = nullptr;
  {
    std::lock_guard lock(mutex_);
    int pos = -1;
    if (!user_action_allowed(resource_id, control_id, r, pos)) return false;
    ControlState& c = r->model.controls[pos];
    // Unlike model_set_integer, which clears the selection for a number out of range, this refuses
    // it and keeps the old selection.
    if (c.kind != ControlKind::drop_down_list || item < 1 ||
        item > static_cast<int>(c.items.size())) {
      return false;
    }
    // Choosing the item that is already selected still runs the callback.
    c.selection = item;
  }
  run_callback(*r, control_id, kKindSelectionChange);
  return true;
}

bool MemoryDialogLayer::type_text(int resource_id, int control_id, std::string_view text) {
  std::lock_guard lock(mutex_);
  Record* r = nullptr;
  int pos = -1;
  if (!user_action_allowed(resource_id, control_id, r, pos)) return false;
  if (!model_accepts_typing(r->model, pos, text)) return false;
  // The given text replaces the old content entirely; it is not inserted into it.
  r->model.controls[pos].text = std::string(text);
  return true;
}

bool MemoryDialogLayer::press_escape(int resource_id) {
  // Takes no lock here because click does. Without an enabled control 2 the dialog stays open and
  // this returns false.
  return click(resource_id, 2);
}

bool MemoryDialogLayer::is_shown(int resource_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  return r != nullptr && r->shown;
}

int MemoryDialogLayer::close_count(int resource_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  return r != nullptr ? r->close_count : 0;
}

bool MemoryDialogLayer::is_freed(int resource_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  return r != nullptr && r->freed;
}

// The owner is remembered after the dialog closes, until another show replaces it.
int MemoryDialogLayer::owner_of(int resource_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  return r != nullptr && r->owner != nullptr ? r->owner->resource_id : 0;
}

std::string MemoryDialogLayer::title(int resource_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  return r != nullptr ? r->model.title : std::string();
}

std::optional<ControlState> MemoryDialogLayer::control(int resource_id, int control_id) {
  std::lock_guard lock(mutex_);
  Record* r = record_of(resource_id);
  if (r == nullptr) return std::nullopt;
  const int pos = find_control(r->model, control_id);
  if (pos < 0) return std::nullopt;
  // Returns a copy, so the test can inspect it without the lock; later changes to the dialog do
  // not show in it.
  return r->model.controls[pos];
}

std::vector<DialogCall> MemoryDialogLayer::calls() {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Clears only the log; records and their close counts remain.
void MemoryDialogLayer::clear_calls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace platform
