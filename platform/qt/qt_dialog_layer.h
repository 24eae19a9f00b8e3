// The dialog layer over Qt Widgets. Each record keeps a locked model of its controls'
// values; sets change the model from any thread and the widgets follow on the main
// thread, so a get anywhere sees every set made before it. Tab, Enter (the default
// button) and Escape (the hidden "CANCEL" 2, like the close box) are handled by the
// dialogs themselves in Qt's event loop, so there is nothing to route.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/dialog_units.h"
#include "resources/dialog_template.h"

class QDialog;
class QWidget;

namespace platform::qt {

class QtDialogLayer final : public DialogLayer {
 public:
  // Creates the application if needed; the calling thread is the main thread.
  explicit QtDialogLayer(resources::Program program = resources::Program::viewer);
  ~QtDialogLayer() override;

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

  // For tests and the review renderer (main thread): the window while shown, and the
  // widget of the control at a template position (nullptr when not shown).
  QDialog* window(Dialog& dialog);
  QWidget* widget_at(Dialog& dialog, std::size_t template_position);
  QWidget* widget(Dialog& dialog, int control_id);
  DialogUnits units() const { return units_; }

  struct Record;

 private:
  Record* record_of(Dialog& dialog);
  std::shared_ptr<Record> shared_record(Dialog& dialog);
  void apply_set(Dialog& dialog, const std::function<int(Record&)>& change);

  resources::Program program_;
  DialogUnits units_;
  std::mutex records_mutex_;  // workers look records up while the main thread adds them
  std::vector<std::shared_ptr<Record>> records_;
};

}  // namespace platform::qt
