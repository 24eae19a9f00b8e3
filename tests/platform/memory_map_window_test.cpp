/*
 * Exercises an in-memory window that stores the viewer's routines and runs them when a test sends
 * input or changes the geometry. Setup and registration come first; main_loop then installs the
 * display routine, reports the client size once and returns, so the test can go on sending events.
 * Input that reaches a routine is followed by a repaint, and several tests check that order by
 * comparing a log of strings.
 */
#include "platform/memory_map_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A window as the viewer sets it up, logging every routine call.
struct Harness {
  MemoryMapWindow window;
  std::vector<std::string> log;

  // The routines capture this, so a Harness has to stay where it was built; a copy would hold
  // routines that write to the first object's log.
  Harness() {
    window.init_display_mode(0);
    window.init_position(600, 200, 200, 200);
    window.init_window("Map");
    window.reshape_func([this](int w, int h) {
      log.push_back("reshape " + std::to_string(w) + "x" + std::to_string(h));
    });
    window.expose_func([this](int w, int h) {
      log.push_back("expose " + std::to_string(w) + "x" + std::to_string(h));
    });
  }
  void start() {
    window.main_loop([this] { log.push_back("display"); });
  }
};

TEST(MemoryMapWindow, MainLoopInstallsDisplayAndReshapesOnceWithTheClientSize) {
  Harness h;
  EXPECT_EQ(h.window.record().title, "Map");
  EXPECT_NE(h.window.handle(), 0u);
  h.start();
  // Both routines are registered, yet only reshape runs, and nothing is painted until the window
  // is invalidated.
  EXPECT_EQ(h.log, (std::vector<std::string>{"reshape 200x200"}));
  h.window.invalidate();
  // Invalidating only marks the window. The paint happens here, and the result tells whether one
  // was due, so the second call returns false.
  EXPECT_TRUE(h.window.process_paints());
  EXPECT_FALSE(h.window.process_paints());
  EXPECT_EQ(h.log.back(), "display");
}

TEST(MemoryMapWindow, ExposeStandsInOnlyWithoutReshape) {
  MemoryMapWindow window;
  std::vector<std::string> log;
  window.init_position(0, 0, 30, 40);
  window.init_window("Map");
  window.expose_func(
      [&](int w, int h) { log.push_back(std::to_string(w) + "," + std::to_string(h)); });
  // An empty display routine is accepted, which leaves the expose calls alone in the log.
  window.main_loop({});
  window.resize(50, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"30,40", "50,60"}));
}

TEST(MemoryMapWindow, KeysReachEveryRegistrationInOrderThenRepaint) {
  Harness h;
  h.window.key_func('r', [&] { h.log.push_back("r first"); });
  h.window.key_func('R', [&] { h.log.push_back("R"); });
  h.window.key_func('r', [&] { h.log.push_back("r second"); });
  h.start();
  h.log.clear();
  h.window.send_key('r');
  // Key codes are case-sensitive, so the 'R' routine stays out, and one repaint follows after both
  // 'r' routines.
  EXPECT_EQ(h.log, (std::vector<std::string>{"r first", "r second", "display"}));
  h.log.clear();
  h.window.send_key('x');  // nobody listens: no repaint
  EXPECT_TRUE(h.log.empty());
}

TEST(MemoryMapWindow, EscQuitsWithCodeZeroAheadOfTheViewersEsc) {
  Harness h;
  bool viewer_escape = false;
  h.window.key_func(kKeyEscape, [&] { viewer_escape = true; });
  std::vector<int> exits;
  h.window.set_exit_hook([&](int code) { exits.push_back(code); });
  h.start();
  h.window.send_key(kKeyEscape);
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_FALSE(viewer_escape);
  EXPECT_EQ(h.window.handle(), 0u);  // destroyed
}

TEST(MemoryMapWindow, MouseRecordAndRepaintOnlyWhenReceived) {
  Harness h;
  std::vector<MouseEventRecord> got;
  h.window.mouse_func(kMouseRight, kMouseDown,
                      [&](const MouseEventRecord& r) { got.push_back(r); });
  h.start();
  h.log.clear();
  h.window.send_mouse(kMouseRight, kMouseDown, 12, 34);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].event, kMouseDown);
  EXPECT_EQ(got[0].x, 12);
  EXPECT_EQ(got[0].y, 34);
  EXPECT_EQ(got[0].button, kMouseRight);
  EXPECT_EQ(h.log, (std::vector<std::string>{"display"}));
  h.log.clear();
  // Button and event must both match the registration: this call differs in the button, the next
  // in the event, and neither repaints.
  h.window.send_mouse(kMouseLeft, kMouseDown, 1, 1);
  h.window.send_mouse(kMouseRight, kMouseUp, 1, 1);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(h.log.empty());
}

TEST(MemoryMapWindow, CloseBoxEndsTheMessageLoopWithOne) {
  Harness h;
  h.start();
  h.window.close_box();
  // The close box yields 1, which tells it apart from Esc with its code 0.
  EXPECT_EQ(h.window.run_message_loop(), 1);
  EXPECT_EQ(h.window.handle(), 0u);
}

TEST(MemoryMapWindow, OuterGeometryTakesTheFrameOffAndReshapes) {
  Harness h;
  h.window.frame_width = 8;
  h.window.frame_height = 33;
  h.start();
  h.log.clear();
  h.window.set_outer_geometry(600, 200, 408, 433);
  // The frame is subtracted from the outer size: 408 - 8 = 400 and 433 - 33 = 400.
  EXPECT_EQ(h.window.client_size().width, 400);
  EXPECT_EQ(h.window.client_size().height, 400);
  EXPECT_EQ(h.log, (std::vector<std::string>{"reshape 400x400", "display"}));
}

TEST(MemoryMapWindow, DeviceContextIsTheCanvasAtTheClientSize) {
  Harness h;
  h.start();
  {
    DeviceContext dc(h.window);
    EXPECT_EQ(dc.canvas().width, 200);
    fill_rect(dc.canvas(), {0, 0, 1, 1}, 0x0000FF);
  }
  // The scope has ended the context before the shown picture is read. The fill colour 0x0000FF
  // reads back as 0xFF0000, so fill_rect and the pixels hold their lowest and highest bytes in
  // opposite order.
  EXPECT_EQ(pixel_at(h.window.shown(), 0, 0), 0xFF0000u);
  EXPECT_EQ(h.window.record().present_count, 1);
  h.window.resize(50, 20);
  DeviceContext dc(h.window);
  EXPECT_EQ(dc.canvas().width, 50);
  EXPECT_EQ(dc.canvas().height, 20);
  // The canvas shrinks with the client area but keeps the pixel drawn before the resize.
  EXPECT_EQ(pixel_at(dc.canvas(), 0, 0), 0xFF0000u);
}

}  // namespace
}  // namespace platform
