// The map window in memory, for the viewer's tests: no display, events injected by
// the test, every request recorded. Paints requested by an event run when that event
// has been handled, as the message loop would run them next.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/map_window.h"

namespace platform {

class MemoryMapWindow final : public MapWindow {
 public:
  // Window state and the record of what was asked.
  struct Record {
    int display_mode = -1;
    int x = 0;
    int y = 0;
    bool created = false;
    std::string title;
    std::string icon;
    int raise_count = 0;
    int show_without_activating_count = 0;
    int paint_count = 0;    // display routine calls
    int present_count = 0;  // device context releases
    bool paint_pending = false;
    std::optional<int> exit_code;  // set by quit through the default hook
    std::optional<int> quit_code;  // the message loop's end (1 after the close box)
  };

  // The frame around the client area, which set_outer_geometry takes off.
  int frame_width = 0;
  int frame_height = 0;

  void init_display_mode(int mode) override;
  void init_position(int x, int y, int width, int height) override;
  bool init_window(std::string_view title) override;
  std::uintptr_t handle() const override;
  void set_title(std::string_view title) override;
  void set_icon(std::string_view resource_name) override;
  int run_message_loop() override;
  void quit() override;
  void set_exit_hook(ExitHook hook) override;
  void invalidate() override;
  Canvas& get_dc() override;
  void release_dc() override;
  void bring_to_top() override;
  void set_outer_geometry(int x, int y, int width, int height) override;
  void show_without_activating() override;
  ClientSize client_size() const override;

  // Events as the user makes them.
  void send_mouse(int button, int event, int x, int y);
  void send_key(int key);
  void resize(int width, int height);  // client size
  void close_box();
  // Runs a pending paint; true when one ran.
  bool process_paints();

  const Record& record() const { return record_; }
  // The pixels the window shows (read without taking the device context).
  const Canvas& shown() const { return canvas_; }

 private:
  Record record_;
  ExitHook exit_hook_;
  ClientSize client_;
  Canvas canvas_;
  std::mutex dc_mutex_;
  std::mutex paint_mutex_;  // guards paint_pending, which workers set
};

}  // namespace platform
