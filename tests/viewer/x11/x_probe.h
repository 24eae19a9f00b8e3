// Reads what the X server and the window manager say about a window, over a
// connection of its own (not the program's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace x11_test {

inline constexpr int kWithdrawnState = 0;
inline constexpr int kNormalState = 1;
inline constexpr int kIconicState = 3;

class XProbe {
 public:
  explicit XProbe(const std::string& display);
  ~XProbe();
  XProbe(const XProbe&) = delete;
  XProbe& operator=(const XProbe&) = delete;

  bool connected() const;
  // False when the server does not answer in time, as while a stopped client holds a
  // server grab.
  bool server_answers(int timeout_ms);
  bool window_manager_running();
  // The window manager's WM_STATE of a client window; -1 while it has none.
  int wm_state(std::uint32_t window);
  // The atom names in the window's _NET_WM_STATE.
  std::vector<std::string> net_wm_state(std::uint32_t window);
  std::uint32_t active_window();
  // The managed client windows, bottom to top.
  std::vector<std::uint32_t> stacking();
  // Returns true once the window manager has handled every request that reached the
  // server before this call: it answers a frame-extents request of a window made for
  // the purpose, and it takes its requests in order.
  bool wait_for_window_manager(int timeout_ms);

 private:
  std::uint32_t atom(const char* name);
  std::vector<std::uint32_t> property(std::uint32_t window, const char* name);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
};

// Waits until the X server has taken every request the connection made so far.
void sync_with_server(xcb_connection_t* connection);

}  // namespace x11_test
