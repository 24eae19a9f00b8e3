// The map window kit over a Qt widget that shows the canvas.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/map_window.h"

class QWidget;

namespace platform::qt {

class MapWidget;

class QtMapWindow final : public MapWindow {
 public:
  QtMapWindow();
  ~QtMapWindow() override;

  void init_display_mode(int mode) override;
  void init_position(int x, int y, int width, int height) override;
  bool init_window(std::string_view title) override;
  std::uintptr_t handle() const override;
  void set_title(std::string_view title) override;
  void set_icon(std::string_view resource_name) override;
  int run_message_loop() override;
  // Without an exit hook the process ends at once (no static destructors run, since a
  // worker may still be computing).
  void quit() override;
  void set_exit_hook(ExitHook hook) override;
  void invalidate() override;
  Canvas& get_dc() override;
  void release_dc() override;
  void bring_to_top() override;
  void set_outer_geometry(int x, int y, int width, int height) override;
  void show_without_activating() override;
  ClientSize client_size() const override;

  // The widget while the window exists (main thread only).
  QWidget* widget() const;

 private:
  friend class MapWidget;

  void destroy_widget();
  // Called by the widget on the main thread.
  void on_paint(QWidget& widget);
  void on_resize(int width, int height);
  void on_mouse(int button, int event, int x, int y);
  void on_key(int key);
  void on_close();

  MapWidget* widget_ = nullptr;  // main thread only
  std::atomic<std::uintptr_t> handle_{0};
  ExitHook exit_hook_;
  int x_ = 0;
  int y_ = 0;
  std::atomic<int> client_width_{0};
  std::atomic<int> client_height_{0};
  // The canvas is painted from any thread under the device-context lock; the widget
  // only tries the lock, so a paint never waits for a painter that is itself waiting
  // for the main thread.
  std::mutex dc_mutex_;
  Canvas canvas_;
  std::atomic<bool> display_pending_{false};
  std::atomic<bool> present_pending_{false};
  bool in_paint_ = false;  // main thread only
};

}  // namespace platform::qt
