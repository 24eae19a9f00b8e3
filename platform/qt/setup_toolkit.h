// The setup toolkit over the Qt dialog layer: the program's dialog built from its
// template, each push button (and Escape or the close box, through the hidden
// "CANCEL" 2) queued as a message for wmessage.
#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "platform/setup_toolkit.h"
#include "resources/dialog_template.h"

class QDialog;
class QWidget;

namespace platform::qt {

class QtSetupToolkit final : public SetupToolkit {
 public:
  QtSetupToolkit(resources::Program program, MessageBoxes& boxes);
  ~QtSetupToolkit() override;

  void winitialise() override;
  void windowopen2(int flags) override;
  bool wdialogload(int dialog_id) override;
  void wdialogshow(int x, int y, int initial_field, int type) override;
  void wdialogselect(int dialog_id) override;
  void wdialogputstring(int control_id, std::string_view text) override;
  void wmessage(int& type, MessageRecord& record) override;
  void windowclose() override;

  // For tests: the dialog's window while shown, a control's widget, the root window.
  QDialog* dialog() const;
  QWidget* widget(int control_id) const;
  QWidget* root_window() const;

 private:
  struct State;
  resources::Program program_;
  std::unique_ptr<State> state_;
  std::deque<int> pressed_;  // button identifiers, oldest first
};

}  // namespace platform::qt
