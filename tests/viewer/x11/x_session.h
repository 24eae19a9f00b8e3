// A private X server (Xvfb) with a window manager (openbox) for tests of how the
// program's windows fare under a real window manager. The server picks a free display
// number itself, so tests running side by side never share one; both processes die
// with the test process, even when it is killed.
#pragma once

#include <sys/types.h>

#include <string>

namespace x11_test {

struct XSession {
  pid_t server = -1;
  pid_t window_manager = -1;
  int display = -1;
  std::string display_name() const { return ":" + std::to_string(display); }
};

// Starts the server, waiting at most a few seconds. False with the reason when no X
// server can be started here.
bool start_server(XSession& session, std::string& why);

// Starts the window manager and waits until it manages the screen. False with the
// reason when it does not.
bool start_window_manager(XSession& session, std::string& why);

void stop(XSession& session);

class XProbe;

// Stops the window manager (SIGSTOP) for the life of the object: requests to it queue
// up meanwhile and it takes them in order once it goes on. A window manager stopped
// inside a server grab would block every client, so it is let go on and stopped again
// until the server still answers the probe.
class FrozenWindowManager {
 public:
  FrozenWindowManager(const XSession& session, XProbe& probe);
  ~FrozenWindowManager();
  FrozenWindowManager(const FrozenWindowManager&) = delete;
  FrozenWindowManager& operator=(const FrozenWindowManager&) = delete;
  // False when no moment outside a grab was found (the window manager goes on).
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_;
  bool stopped_ = false;
};

}  // namespace x11_test
