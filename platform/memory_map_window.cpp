#include "platform/memory_map_window.h"

#include <algorithm>

namespace platform {

void MemoryMapWindow::init_display_mode(int mode) {
  record_.display_mode = mode;
}

void MemoryMapWindow::init_position(int x, int y, int width, int height) {
  record_.x = x;
  record_.y = y;
  client_ = {width, height};
}

bool MemoryMapWindow::init_window(std::string_view title) {
  record_.created = true;
  record_.title = title;
  std::lock_guard lock(dc_mutex_);
  resize_canvas(canvas_, client_.width, client_.height);
  return true;
}

// The object's own address serves as a non-zero handle, so 0 means not yet created or already
// closed.
std::uintptr_t MemoryMapWindow::handle() const {
  return record_.created ? reinterpret_cast<std::uintptr_t>(this) : 0;
}

void MemoryMapWindow::set_title(std::string_view title) {
  record_.title = title;
}

void MemoryMapWindow::set_icon(std::string_view resource_name) {
  record_.icon = resource_name;
}

int MemoryMapWindow::run_message_loop() {
  return record_.quit_code.value_or(0);
}

void MemoryMapWindow::quit() {
  record_.created = false;
  if (exit_hook_) {
    exit_hook_(0);
  } else {
    record_.exit_code = 0;
  }
}

void MemoryMapWindow::set_exit_hook(ExitHook hook) {
  exit_hook_ = std::move(hook);
}

void MemoryMapWindow::invalidate() {
  // Workers ask for their paint from their own thread.
  std::lock_guard lock(paint_mutex_);
  record_.paint_pending = true;
}

// Returns with dc_mutex_ still locked. The same thread must call release_dc before it asks again,
// since a std::mutex cannot be taken twice.
Canvas& MemoryMapWindow::get_dc() {
  dc_mutex_.lock();
  resize_canvas(canvas_, client_.width, client_.height);
  return canvas_;
}

void MemoryMapWindow::release_dc() {
  ++record_.present_count;
  dc_mutex_.unlock();
}

void MemoryMapWindow::bring_to_top() {
  ++record_.raise_count;
}

void MemoryMapWindow::set_outer_geometry(int x, int y, int width, int height) {
  record_.x = x;
  record_.y = y;
  // With a frame_width of 8, a width of 640 gives a client width of 632, and a width of 5 gives 0
  // rather than -3.
  resize(std::max(width - frame_width, 0), std::max(height - frame_height, 0));
}

void MemoryMapWindow::show_without_activating() {
  ++record_.show_without_activating_count;
}

ClientSize MemoryMapWindow::client_size() const {
  return client_;
}

void MemoryMapWindow::send_mouse(int button, int event, int x, int y) {
  if (!record_.created) return;
  if (dispatch_mouse(routines_, {event, x, y, 0, button})) invalidate();
  process_paints();
}

void MemoryMapWindow::send_key(int key) {
  if (!record_.created) return;
  if (deliver_key(routines_, key, [this] { quit(); })) invalidate();
  process_paints();
}

void MemoryMapWindow::resize(int width, int height) {
  client_ = {width, height};
  if (!record_.created) return;
  dispatch_reshape(routines_, width, height);
  invalidate();
  process_paints();
}

void MemoryMapWindow::close_box() {
  record_.created = false;
  record_.quit_code = 1;
}

bool MemoryMapWindow::process_paints() {
  {
    std::lock_guard lock(paint_mutex_);
    if (!record_.paint_pending || !record_.created) return false;
    // The flag is cleared and the lock dropped before the display routine runs, so the routine may
    // call invalidate itself; that request stays pending for the next call.
    record_.paint_pending = false;
  }
  ++record_.paint_count;
  if (routines_.display) routines_.display();
  return true;
}

}  // namespace platform
