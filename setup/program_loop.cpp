/*
 * Opens the toolkit and dialog, then blocks in a message loop. The handler gets the button number
 * and ends the loop through done, tested once it returns; other messages are dropped.
 */
#include "setup/program_loop.h"

namespace setup {

void run_program(platform::SetupToolkit& toolkit, int dialog_id, const ButtonHandler& handler,
                 const std::function<void()>& prepare) {
  toolkit.winitialise();
  toolkit.windowopen2(platform::kRootWindowHidden);
  toolkit.wdialogload(dialog_id);
  toolkit.wdialogshow(platform::kDialogCentred, platform::kDialogCentred, 0,
                      platform::kDialogModeless);
  if (prepare) prepare();
  bool done = false;
  while (!done) {
    int type = platform::kMessageNone;
    platform::MessageRecord record;
    // Type and record are fresh on each pass, so no button press is carried over.
    toolkit.wmessage(type, record);
    if (type == platform::kMessagePushButton) handler(record.value1, done);
  }
  toolkit.windowclose();
}

}  // namespace setup
