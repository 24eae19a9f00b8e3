// The viewer's dialogs: 101 the main dialog, 105 the tools dialog.
#pragma once

#include "resources/dialog_template.h"

namespace resources {

const DialogTemplate& viewer_main_dialog();
const DialogTemplate& viewer_tools_dialog();

}  // namespace resources
