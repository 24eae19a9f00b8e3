// The map window kit: one window titled "Map" whose events become calls of
// registered routines, painted through a raster canvas (the device context).
//
// There is no kit thread: main_loop installs the display routine and makes the one
// reshape call with the client size on the calling (main) thread and returns; the
// process's message loop then runs in run_message_loop. Every routine is called on the
// main thread. Title, invalidation, the device context and the window moves may be
// used from any thread; the window then acts on the main thread in the order asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform {

inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

inline constexpr int kMouseDown = 16;
inline constexpr int kMouseUp = 32;
inline constexpr int kMouseMove = 64;

inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

// Five 32-bit words: x and y in client pixels, y downwards.
struct MouseEventRecord {
  std::int32_t event = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t unset = 0;  // the kit leaves it alone
  std::int32_t button = 0;
};

using DisplayRoutine = std::function<void()>;
using ReshapeRoutine = std::function<void(int width, int height)>;
using MouseRoutine = std::function<void(const MouseEventRecord&)>;
using KeyRoutine = std::function<void()>;
// Ends the process with the code; replaced in tests so that quit can be observed.
using ExitHook = std::function<void(int code)>;

struct ClientSize {
  int width = 0;
  int height = 0;
};

// What the viewer has registered, and the dispatch rules both implementations share.
struct MapRoutines {
  DisplayRoutine display;
  ReshapeRoutine reshape;
  ReshapeRoutine expose;
  struct Mouse {
    int button;
    int event;
    MouseRoutine routine;
  };
  struct Key {
    int key;
    KeyRoutine routine;
  };
  std::vector<Mouse> mouse;
  std::vector<Key> keys;
};

// The resize notice: the reshape routine, or the expose routine when no reshape routine
// is set (the viewer registers one routine for both, which must run once per resize).
void dispatch_reshape(const MapRoutines& routines, int width, int height);
// Every routine registered for (button, event), in order; true when any was called.
bool dispatch_mouse(const MapRoutines& routines, const MouseEventRecord& record);
// Every routine registered for the key, in order; true when any was called.
bool dispatch_key(const MapRoutines& routines, int key);
// A key as the window receives it: Esc quits ahead of every registered routine.
bool deliver_key(const MapRoutines& routines, int key, const std::function<void()>& quit);

class MapWindow {
 public:
  virtual ~MapWindow() = default;

  virtual void init_display_mode(int mode) = 0;
  // Screen position and client size of the window to be created.
  virtual void init_position(int x, int y, int width, int height) = 0;
  // Creates and shows the window; Esc is bound to quit ahead of the viewer's keys.
  virtual bool init_window(std::string_view title) = 0;
  // Nonzero while the window exists.
  virtual std::uintptr_t handle() const = 0;
  virtual void set_title(std::string_view title) = 0;
  // Gives the window the named icon resource; an unknown name changes nothing.
  virtual void set_icon(std::string_view /*resource_name*/) {}

  // Registration is the same for every window: the routines are kept here.
  void reshape_func(ReshapeRoutine routine) { routines_.reshape = std::move(routine); }
  void expose_func(ReshapeRoutine routine) { routines_.expose = std::move(routine); }
  void mouse_func(int button, int event, MouseRoutine routine) {
    routines_.mouse.push_back({button, event, std::move(routine)});
  }
  void key_func(int key, KeyRoutine routine) {
    routines_.keys.push_back({key, std::move(routine)});
  }

  // Installs the display routine for every later paint, then makes one reshape call
  // with the client size.
  void main_loop(DisplayRoutine display) {
    routines_.display = std::move(display);
    const ClientSize size = client_size();
    dispatch_reshape(routines_, size.width, size.height);
  }
  const MapRoutines& routines() const { return routines_; }

  // Runs the message loop until the quit notice; returns its code (1 after the close
  // box).
  virtual int run_message_loop() = 0;
  // Destroys the window and ends the process with code 0 through the exit hook.
  virtual void quit() = 0;
  virtual void set_exit_hook(ExitHook hook) = 0;

  // Asks for a paint: the display routine runs, then the canvas is shown.
  virtual void invalidate() = 0;

  // The device context: the canvas at the current client size, held exclusively until
  // released; the release shows what was painted. Paints of the window never wait for
  // the context, but other main-thread code that takes it does: a painter off the main
  // thread must not wait for the main thread while it holds the context. The simplest
  // way is to paint on the main thread.
  virtual Canvas& get_dc() = 0;
  virtual void release_dc() = 0;

  virtual void bring_to_top() = 0;
  // Moves the window and resizes it to an outer (frame) size.
  virtual void set_outer_geometry(int x, int y, int width, int height) = 0;
  // Shows the window in its normal state (restored if minimised) above the others,
  // leaving the keyboard focus where it is.
  virtual void show_without_activating() = 0;
  virtual ClientSize client_size() const = 0;

 protected:
  // Called on the main thread only.
  MapRoutines routines_;
};

// Holds the device context for a scope.
class DeviceContext {
 public:
  explicit DeviceContext(MapWindow& window) : window_(window), canvas_(window.get_dc()) {}
  ~DeviceContext() { window_.release_dc(); }
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  Canvas& canvas() { return canvas_; }

 private:
  MapWindow& window_;
  Canvas& canvas_;
};

}  // namespace platform
