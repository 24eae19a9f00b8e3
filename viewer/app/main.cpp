// lumorra: the field viewer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/main_thread_queue.h"
#include "platform/qt/map_window.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_dialog_layer.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/startup.h"

namespace {

constexpr const char* kUsage =
    "Usage: lumorra [-r<number>]... [file]\n"
    "Shows the guided mode of an optical fibre from its Fourier-Bessel coefficients.\n"
    "\n"
    "  -r<number>  points per side of the computed grid, 5 to 999 (default 5);\n"
    "              given before the file, the last one counts\n"
    "  file        coefficient file to load (*b.dat, *.bcf, *.fbb); always the last\n"
    "              argument\n"
    "  -h, --help  print this text and exit\n";

bool help_asked(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "-h" || a == "--help") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the application, which needs a display.
  if (help_asked(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Qt takes its own options out of argv; the rest are the viewer's.
  platform::qt::ensure_application(&argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);

  // Never destroyed: a worker may still be computing when the process ends.
  auto* dialogs = new platform::qt::QtDialogLayer();
  auto* boxes = new platform::qt::QtMessageBoxes();
  auto* files = new platform::qt::QtFileDialogs();
  auto* window = new platform::qt::QtMapWindow();
  auto* queue = new platform::qt::QtMainThreadQueue();
  auto* state = new viewer::ViewerState();

  const int code = viewer::run_viewer(*state, {dialogs, boxes, files, window, queue}, args);
  // Ends without static destructors, for the same reason.
  std::fflush(nullptr);
  std::_Exit(code);
}
