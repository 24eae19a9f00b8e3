/*
 * Starts the installer: the Qt application is made first, since Qt's widgets need one, and the
 * exit status is 0 however the dialog ended.
 */
#include "platform/qt/application.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/setup_toolkit.h"
#include "setup/installer.h"
#include "setup/program_folder.h"

int main(int argc, char** argv) {
  platform::qt::ensure_application(&argc, argv);
  platform::qt::QtMessageBoxes boxes;
  platform::qt::QtSetupToolkit toolkit(resources::Program::install, boxes);
  setup::installer::run(toolkit, setup::own_program_folder());
  return 0;
}
