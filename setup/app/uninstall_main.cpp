/*
 * Sets up the Qt application before the message boxes and toolkit that need it, then runs the
 * uninstaller to its end.
 */
#include "platform/qt/application.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/setup_toolkit.h"
#include "setup/uninstaller.h"

int main(int argc, char** argv) {
  platform::qt::ensure_application(&argc, argv);
  platform::qt::QtMessageBoxes boxes;
  platform::qt::QtSetupToolkit toolkit(resources::Program::uninstall, boxes);
  setup::uninstaller::run(toolkit);
  return 0;
}
