/*
 * Maps a program and resource id to its shared template, and a control id to its entry in that
 * template. Callers get pointers to existing objects and own nothing.
 */
#include "resources/dialog_template.h"

#include "resources/setup_dialogs.h"
#include "resources/viewer_dialogs.h"

namespace resources {

const DialogTemplate* find_dialog_template(Program program, int resource_id) {
  switch (program) {
    case Program::viewer:
      if (resource_id == 101) return &viewer_main_dialog();
      if (resource_id == 105) return &viewer_tools_dialog();
      return nullptr;
    case Program::install:
      return resource_id == 101 ? &install_dialog() : nullptr;
    case Program::uninstall:
      return resource_id == 101 ? &uninstall_dialog() : nullptr;
  }
  // Reached only with a value outside the enumerators.
  return nullptr;
}

const ControlTemplate* find_control_template(const DialogTemplate& dialog, int control_id) {
  // Many controls share kNoId, so a search would return an arbitrary first one.
  if (control_id == kNoId) return nullptr;
  for (const auto& control : dialog.controls) {
    if (control.id == control_id) return &control;
  }
  return nullptr;
}

}  // namespace resources
