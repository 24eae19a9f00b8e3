// The main dialog's progress bar and status line, which every computation moves. Only
// the thread that may touch the dialogs calls these (a worker's dialog layer hands the
// changes to the window in order).
#pragma once

#include <string_view>

namespace viewer {

struct ViewerState;

struct MainProgress {
  ViewerState& state;
  void start(int maximum);                         // range(maximum), "Computing...", flush
  void range(int maximum);                         // the bar's range 1..maximum
  void at(int position);                           // position, flush
  void status(std::string_view text);              // the status line, flush
  void end(std::string_view status);               // position 0, status, flush
  void finish(int last, std::string_view status);  // at(last), end(status)
  void clear();                                    // position 0
};

}  // namespace viewer
