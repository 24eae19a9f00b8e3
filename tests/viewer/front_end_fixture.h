// The viewer's sequence over the in-memory doubles, for the front-end tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/memory_dialog_layer.h"
#include "platform/memory_main_thread.h"
#include "platform/memory_map_window.h"
#include "platform/scripted_file_dialogs.h"
#include "platform/scripted_message_boxes.h"
#include "tests/support/example_mode.h"
#include "viewer/front_end.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/process_state.h"
#include "viewer/startup.h"

namespace viewer::testing {

inline std::string trimmed(std::string_view t) {
  const auto b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(t.substr(b, t.find_last_not_of(' ') - b + 1));
}

class FrontEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    wait_idle();
    bind_process_state(nullptr);
  }

  bool start(const std::vector<std::string>& args = {}) {
    window.set_exit_hook([this](int code) { exit_code = code; });
    const bool ok = start_viewer(s, {&dialogs, &boxes, &files, &window, &queue}, args);
    wait_idle();
    return ok;
  }

  // Runs what the workers post to this (the main) thread, as the message loop would,
  // until no worker runs; then the paint asked for. A worker makes its last call
  // before it posts its end, so nothing of it is left once the end has run.
  void wait_idle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (s.run.computation_busy && std::chrono::steady_clock::now() < deadline) {
      queue.wait_for_post(std::chrono::milliseconds(10));
      queue.run_posted();
    }
    queue.run_posted();
    window.process_paints();
  }

  std::string text(int dialog, int id) {
    const auto c = dialogs.control(dialog, id);
    return c ? trimmed(c->text) : "<no control>";
  }
  bool checked(int dialog, int id) { return dialogs.control(dialog, id)->checked; }
  bool enabled(int dialog, int id) { return dialogs.control(dialog, id)->enabled; }
  platform::Pixel shown(int x, int y) { return platform::pixel_at(window.shown(), x, y); }

  platform::MemoryDialogLayer dialogs;
  platform::ScriptedMessageBoxes boxes;
  platform::ScriptedFileDialogs files;
  platform::MemoryMapWindow window;
  platform::MemoryMainThreadQueue queue;
  ViewerState s;
  std::optional<int> exit_code;
};

}  // namespace viewer::testing
