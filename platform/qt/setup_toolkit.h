// The setup toolkit over Qt Widgets: the program's dialog built from its template,
// push buttons, Escape and the close box queued as messages for wmessage.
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

  // The loaded dialog (nullptr before wdialogload); its controls are named
  // "control_<id>".
  QDialog* dialog() const;
  QWidget* root_window() const;

 private:
  struct Widgets;
  resources::Program program_;
  std::unique_ptr<Widgets> widgets_;
  std::deque<int> pressed_;  // button identifiers, oldest first
};

}  // namespace platform::qt
