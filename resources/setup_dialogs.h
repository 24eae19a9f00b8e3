// Dialog 101 of the installer and of the uninstaller.
#pragma once

#include "resources/dialog_template.h"

namespace resources {

const DialogTemplate& install_dialog();
const DialogTemplate& uninstall_dialog();

}  // namespace resources
