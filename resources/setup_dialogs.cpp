/*
 * Builds the installer's and the uninstaller's dialog once each and hands out references to the
 * stored templates. Both use id 101, so the program chooses between them in find_dialog_template.
 * In both, 1001 leaves, 1002 starts the work and 2 is the hidden cancel button.
 */
#include "resources/setup_dialogs.h"

#include "resources/template_builders.h"

namespace resources {

using detail::control;
using detail::dialog;
using K = ControlKind;

// Both dialogs are shown centred. The hidden "CANCEL" 2 is the identifier that Escape
// and the close box deliver to the programs' button handlers.
static DialogTemplate make_install_dialog() {
  DialogTemplate d = dialog(101, "Install Fibre Package...", 0, 0, 221, 233,
                            kSystemMenu | kInTaskbar | kCentredOnScreen);
  // The hidden button 2 must stay a push button: the Qt toolkit attaches its click callback by
  // control kind, whatever the flags.
  d.controls = {
      control(1001, K::default_push_button, "Exit", 174, 212, 40, 14),
      control(1002, K::push_button, "Install", 6, 212, 40, 14),
      control(1003, K::label, "You are about to install the Brelm Vesk Utilities.", 4, 4, 204, 12),
      control(1006, K::edit, "", 4, 20, 212, 152, kMultiLine | kReadOnly | kCentred),
      control(2, K::push_button, "CANCEL", 90, 212, 40, 14, kHidden),
  };
  return d;
}

static DialogTemplate make_uninstall_dialog() {
  DialogTemplate d = dialog(101, "Uninstall Fibre Package !", 0, 0, 220, 81,
                            kSystemMenu | kInTaskbar | kCentredOnScreen);
  // The default button is the one that leaves, so Enter does not start the removal.
  d.controls = {
      control(1001, K::default_push_button, "Cancel", 150, 60, 40, 14),
      control(1002, K::push_button, "Uninstall", 20, 60, 40, 14),
      control(1003, K::label,
              "You are about to remove all Brelm Vesk Utilities related software, file "
              "definitions and registry entries. Click uninstall to proceed.",
              46, 8, 122, 44, kCentred | kMultiLine),
      control(2, K::push_button, "CANCEL", 85, 60, 40, 14, kHidden),
  };
  return d;
}

const DialogTemplate& install_dialog() {
  // Built on the first call and kept until the program ends, so pointers to it and its controls
  // stay valid.
  static const DialogTemplate dialog = make_install_dialog();
  return dialog;
}

const DialogTemplate& uninstall_dialog() {
  static const DialogTemplate dialog = make_uninstall_dialog();
  return dialog;
}

}  // namespace resources
