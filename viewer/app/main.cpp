// lumorra: the field viewer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/map_window.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_dialog_layer.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/startup.h"

int main(int argc, char** argv) {
  // Qt takes its own options out of argv; the rest are the viewer's.
  platform::qt::ensure_application(&argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);

  // Never destroyed: a worker may still be computing when the process ends.
  auto* dialogs = new platform::qt::QtDialogLayer();
  auto* boxes = new platform::qt::QtMessageBoxes();
  auto* files = new platform::qt::QtFileDialogs();
  auto* window = new platform::qt::QtMapWindow();
  auto* state = new viewer::ViewerState();

  const int code = viewer::run_viewer(*state, {dialogs, boxes, files, window}, args);
  // Ends without static destructors, for the same reason.
  std::fflush(nullptr);
  std::_Exit(code);
}
