// The dialog layer without windows, for tests of the programs' logic: the same
// templates and value rules as the Qt layer, plus a test API that plays the user
// (clicks, list selections, typing, Escape) and reads back every property. Safe to
// call from any thread; callbacks run on the thread that plays the user.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_model.h"
#include "resources/dialog_template.h"

namespace platform {

// One call of the layer as the program made it, in the order made.
struct DialogCall {
  int dialog = 0;         // resource id
  std::string operation;  // set_integer, set_logical, set_text, set_title, flush, show,
                          // close, free, callback
  int control = 0;
  int index = 0;  // property index; the kind for callbacks
  std::string value;
};

class MemoryDialogLayer final : public DialogLayer {
 public:
  explicit MemoryDialogLayer(resources::Program program = resources::Program::viewer);
  ~MemoryDialogLayer() override;

  Dialog* init_dialog(int resource_id) override;
  bool show_modeless(Dialog& dialog, int show_state = kShowNormal,
                     Dialog* owner = nullptr) override;
  void set_callback(Dialog& dialog, int control_id, DialogCallback callback) override;
  void set_integer(Dialog& dialog, int control_id, int value, int index = kIndexValue) override;
  void set_logical(Dialog& dialog, int control_id, bool value, int index = kIndexValue) override;
  void set_text(Dialog& dialog, int control_id, std::string_view text,
                int index = kIndexValue) override;
  void get_integer(Dialog& dialog, int control_id, int& value, int index = kIndexValue) override;
  void get_logical(Dialog& dialog, int control_id, bool& value, int index = kIndexValue) override;
  void get_text(Dialog& dialog, int control_id, std::string& text,
                int index = kIndexValue) override;
  void set_title(Dialog& dialog, std::string_view title) override;
  void flush_dialog(Dialog& dialog) override;
  void close_dialog(Dialog& dialog) override;
  void free_dialog(Dialog& dialog) override;

  // --- Test API. A dialog is named by its resource id (its latest record). ---

  Dialog* dialog(int resource_id);

  // The user's actions. Each needs the dialog shown and the control enabled (hidden
  // controls can be clicked, so that the hidden buttons stay reachable) and returns
  // whether it happened. A click toggles a check box, checks a radio button, and runs
  // the callback with kind -4; a push button without callback closes its dialog.
  bool click(int resource_id, int control_id);
  // Selects item 1..n of a drop-down list and runs its callback with kind -10.
  bool select_item(int resource_id, int control_id, int item);
  // Replaces an edit's text as typed; refused for read-only edits and, for digits-only
  // edits, for any character but 0 to 9. Runs no callback.
  bool type_text(int resource_id, int control_id, std::string_view text);
  // Escape and the close box: a click of the hidden "CANCEL" 2.
  bool press_escape(int resource_id);

  bool is_shown(int resource_id);
  int close_count(int resource_id);
  bool is_freed(int resource_id);
  int owner_of(int resource_id);  // resource id of the owner, 0 for none
  std::string title(int resource_id);
  std::optional<ControlState> control(int resource_id, int control_id);

  std::vector<DialogCall> calls();
  void clear_calls();

 private:
  struct Record;
  Record* record_of(Dialog& dialog);  // nullptr for a record of another layer
  Record* record_of(int resource_id);
  void log(const Record& record, std::string operation, int control, int index, std::string value);
  void run_callback(Record& record, int control_id, int kind);
  void close_locked(Record& record, std::vector<Record*>& closed);
  bool user_action_allowed(int resource_id, int control_id, Record*& record, int& pos);

  resources::Program program_;
  std::mutex mutex_;  // guards every record and the call log
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<DialogCall> calls_;
};

}  // namespace platform
