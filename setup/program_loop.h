// The main routine both setup programs share: the hidden root window, dialog 101
// shown modeless and centred, and the message loop that hands push buttons to the
// program's handler until it sets the done flag.
#pragma once

#include <functional>

#include "platform/setup_toolkit.h"

namespace setup {

using ButtonHandler = std::function<void(int button, bool& done)>;

// prepare runs once the dialog shows, before the first message.
void run_program(platform::SetupToolkit& toolkit, int dialog_id, const ButtonHandler& handler,
                 const std::function<void()>& prepare = {});

}  // namespace setup
