// The viewer program's sequence: both dialogs with their callbacks, the Map window,
// the initial values, the command line and the message loop. Takes the platform
// services as arguments, so that tests run it over the in-memory doubles.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_dialogs.h"
#include "platform/main_thread.h"
#include "platform/map_window.h"
#include "platform/message_box.h"

namespace viewer {

struct ViewerState;

struct PlatformServices {
  platform::DialogLayer* dialogs = nullptr;
  platform::MessageBoxes* message_boxes = nullptr;
  platform::FileDialogs* file_dialogs = nullptr;
  platform::MapWindow* map_window = nullptr;
  platform::MainThreadQueue* main_queue = nullptr;  // where the workers post their end
};

inline constexpr int kMapX = 600, kMapY = 200, kMapClientSize = 200;

// Everything up to the message loop; binds `state` as the process state. `args` are
// the arguments after the program's name. False when a dialog could not be built or
// shown (the caller reports it).
bool start_viewer(ViewerState& state, const PlatformServices& services,
                  const std::vector<std::string>& args, int show_state = platform::kShowNormal);

// The command line: "-r" arguments set the resolution, the last argument is loaded.
void apply_command_line(ViewerState& state, const std::vector<std::string>& args);

// The message loop after start-up: returns its quit code (1 after the Map window's
// close box) once the main dialog's record is freed.
int run_message_loop(ViewerState& state);

// The whole program: start-up (its failure box and exit code 0), then the loop.
int run_viewer(ViewerState& state, const PlatformServices& services,
               const std::vector<std::string>& args, int show_state = platform::kShowNormal);

}  // namespace viewer
