// Starts the viewer's sequence on the arguments after the output folder, waits until
// the map is computed ("Ready" in the status line) and writes PNG pictures of the Map
// window as it first shows, then of the main dialog, the tools dialog and the Map
// window with the extremal range and colour ticked, into the folder. For review by eye.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/main_thread_queue.h"
#include "platform/qt/map_window.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_dialog_layer.h"
#include "viewer/display_settings.h"
#include "viewer/front_end.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/startup.h"

namespace {

bool save(QWidget* widget, const std::string& path) {
  const bool ok = widget != nullptr && widget->grab().save(QString::fromStdString(path));
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

std::string status(viewer::ViewerState& s) {
  std::string text;
  s.dialogs->get_text(*s.dlg_main, viewer::main_ids::kStatus, text);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  platform::qt::ensure_application(&argc, argv);
  const std::string out = argc > 1 ? argv[1] : ".";
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);

  auto* dialogs = new platform::qt::QtDialogLayer();
  auto* boxes = new platform::qt::QtMessageBoxes();
  auto* files = new platform::qt::QtFileDialogs();
  auto* window = new platform::qt::QtMapWindow();
  auto* queue = new platform::qt::QtMainThreadQueue();
  auto* state = new viewer::ViewerState();
  if (!viewer::start_viewer(*state, {dialogs, boxes, files, window, queue}, args)) return 1;

  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 120000 &&
         (status(*state).rfind("Ready", 0) != 0 || state->run.computation_busy))
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // The worker's last requests (controls, the paint) come after "Ready".
  for (int k = 0; k < 20; ++k) QApplication::processEvents(QEventLoop::AllEvents, 20);

  // The map as the viewer first shows it, with the start-up range [0, 0.1]; then the
  // extremal range and the colour ramp, as a user would tick them.
  bool ok = save(window->widget(), out + "/first_map.png");
  dialogs->set_logical(*state->dlg_main, 1041, true);
  dialogs->set_logical(*state->dlg_main, 1087, true);
  dialogs->set_logical(*state->dlg_main, 1040, true);
  viewer::on_view_setting_changed(*state, *state->dlg_main, 1041, platform::kKindClick);
  for (int k = 0; k < 20; ++k) QApplication::processEvents(QEventLoop::AllEvents, 20);

  viewer::on_more_options(*state, *state->dlg_main, viewer::main_ids::kMoreOptions,
                          platform::kKindClick);
  for (int k = 0; k < 20; ++k) QApplication::processEvents(QEventLoop::AllEvents, 20);

  ok = save(dialogs->window(*state->dlg_main), out + "/main_dialog.png") && ok;
  ok = save(dialogs->window(*state->dlg_tools), out + "/tools_dialog.png") && ok;
  ok = save(window->widget(), out + "/map_window.png") && ok;
  std::fflush(nullptr);
  std::_Exit(ok ? 0 : 1);
}
