#include "platform/qt/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/application.h"

namespace platform::qt {
namespace {

// Lets queued calls and paints run; bounded, so a missing paint fails instead of hanging.
template <class Done>
bool pump_until(Done done) {
  // The 5 ms is an upper limit for a round, since processEvents returns early once nothing is
  // pending. 200 rounds therefore take about a second at most, unless a single handler runs
  // longer.
  for (int i = 0; i < 200 && !done(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Asked once more because after the 200th round the loop stops on the counter without looking at
  // done() again.
  return done();
}

// For checks that have no condition to wait for, such as "no repaint came". Several passes are
// made because handling one event can post another, as a resize leads to a paint.
void pump() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window as the viewer sets it up, with every routine logged.
struct Harness {
  QtMapWindow window;
  std::vector<std::string> log;
  int displays = 0;
  // ColorRef has red in the low byte: 0x0000FF reads back below as QColor(255, 0, 0), and 0xFF0000
  // as QColor(0, 0, 255).
  ColorRef paint_colour = 0x0000FF;  // red
  std::vector<int> exits;

  Harness() {
    // Qt needs the QApplication before the first QWidget. The window member is already constructed
    // when this body runs, so its constructor must not create a widget.
    ensure_application();
    // Records the code so that the test can go on after an exit request. The lambdas here capture
    // this, so a Harness must stay where it was built.
    window.set_exit_hook([this](int code) { exits.push_back(code); });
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
  // Paints the left half in paint_colour and leaves the rest of the canvas alone.
  void start() {
    // main_loop returns after taking the display routine; the blocking loop is run_message_loop.
    // The pump() below delivers what the start has queued.
    window.main_loop([this] {
      ++displays;
      DeviceContext dc(window);
      Canvas& c = dc.canvas();
      fill_rect(c, {0, 0, c.width / 2, c.height}, paint_colour);
    });
    pump();
  }
  // Not to be used once the window has closed, as widget() is then null; the Esc and close box
  // tests ask window.widget() instead.
  QWidget& widget() { return *window.widget(); }

  void mouse(QEvent::Type type, Qt::MouseButton button, int x, int y) {
    // Qt's set of held buttons describes the state after the event: a left release passes
    // NoButton, while a left press or drag still includes LeftButton.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(x, y), widget().mapToGlobal(QPointF(x, y)), button, held,
                      Qt::NoModifier);
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack and the routines have already run when the caller goes on.
    QApplication::sendEvent(&widget(), &event);
  }
  void key(int qt_key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget(), &event);
  }
};

TEST(QtMapWindow, MainLoopReshapesOnceWithTheClientSize) {
  Harness h;
  ASSERT_NE(h.window.widget(), nullptr);
  EXPECT_EQ(h.widget().windowTitle(), "Map");
  EXPECT_NE(h.window.handle(), 0u);
  // Drops whatever window creation logged, so that the single expected entry also proves start()
  // causes no second reshape and no expose call.
  h.log.clear();
  h.start();
  EXPECT_EQ(h.log, (std::vector<std::string>{"reshape 200x200"}));
  EXPECT_EQ(h.window.client_size().width, 200);
  EXPECT_EQ(h.window.client_size().height, 200);
}

TEST(QtMapWindow, ResizeReshapesWithTheNewClientSizeAndRepaints) {
  Harness h;
  h.start();
  h.log.clear();
  const int before = h.displays;
  h.widget().resize(300, 120);
  // The result can be ignored here because the display count is checked again below.
  pump_until([&] { return h.displays > before; });
  ASSERT_FALSE(h.log.empty());
  EXPECT_EQ(h.log.front(), "reshape 300x120");
  EXPECT_GT(h.displays, before);
  DeviceContext dc(h.window);
  EXPECT_EQ(dc.canvas().width, 300);
  EXPECT_EQ(dc.canvas().height, 120);
}

TEST(QtMapWindow, ShowsWhatTheDisplayRoutinePaintedIntoTheCanvas) {
  Harness h;
  h.start();
  h.window.invalidate();
  pump_until([&] { return h.displays > 0; });
  const QImage shot = h.widget().grab().toImage();
  // Guards the pixel reads: on a scaled display the shot would be larger and the coordinates would
  // point elsewhere.
  ASSERT_EQ(shot.width(), 200);
  EXPECT_EQ(shot.pixelColor(10, 100), QColor(255, 0, 0));
  // The display routine fills only up to x = 100, so this pixel shows the colour of a canvas
  // nobody has drawn on.
  EXPECT_EQ(shot.pixelColor(150, 100), QColor(0, 0, 0));

  // A device context taken outside a paint shows without a display call. (Grabbing
  // paints the widget, which runs the display routine; it keeps the right half.)
  const int displays = h.displays;
  {
    DeviceContext dc(h.window);
    fill_rect(dc.canvas(), {150, 0, 200, 200}, 0xFF0000);  // blue
  }
  pump();
  EXPECT_EQ(h.displays, displays);
  EXPECT_EQ(h.widget().grab().toImage().pixelColor(160, 10), QColor(0, 0, 255));
}

TEST(QtMapWindow, MouseRoutinesGetTheKitCodesAndARepaintFollows) {
  Harness h;
  std::vector<MouseEventRecord> got;
  h.window.mouse_func(kMouseRight, kMouseDown,
                      [&](const MouseEventRecord& r) { got.push_back(r); });
  h.window.mouse_func(kMouseLeft, kMouseUp, [&](const MouseEventRecord& r) { got.push_back(r); });
  h.window.mouse_func(kMouseMiddle, kMouseDown,
                      [&](const MouseEventRecord& r) { got.push_back(r); });
  h.window.mouse_func(kMouseLeft, kMouseMove, [&](const MouseEventRecord& r) { got.push_back(r); });
  h.start();
  // Uses up the paints left over from the start, so that they aren't mistaken for the repaint of
  // the first case.
  pump();

  struct Case {
    QEvent::Type type;
    Qt::MouseButton button;
    int x, y;
    int event, kit_button;
  };
  // Each row matches exactly one registration above. The coordinates 0 and 199 are the outermost
  // pixels of the 200x200 client area, where an offset of one would show.
  const std::vector<Case> cases = {
      {QEvent::MouseButtonPress, Qt::RightButton, 12, 34, kMouseDown, kMouseRight},
      {QEvent::MouseButtonRelease, Qt::LeftButton, 199, 0, kMouseUp, kMouseLeft},
      {QEvent::MouseButtonPress, Qt::MiddleButton, 0, 199, kMouseDown, kMouseMiddle},
      {QEvent::MouseMove, Qt::LeftButton, 50, 60, kMouseMove, kMouseLeft},
  };
  for (const auto& c : cases) {
    got.clear();
    const int before = h.displays;
    h.mouse(c.type, c.button, c.x, c.y);
    ASSERT_EQ(got.size(), 1u) << c.event;
    EXPECT_EQ(got[0].event, c.event);
    EXPECT_EQ(got[0].button, c.kit_button);
    EXPECT_EQ(got[0].x, c.x);
    EXPECT_EQ(got[0].y, c.y);
    EXPECT_TRUE(pump_until([&] { return h.displays > before; })) << "no repaint " << c.event;
  }

  // An event nobody registered for reaches no routine and asks no repaint.
  got.clear();
  // The last case's repaint must be finished before the count is taken, or it could be blamed on
  // the unregistered press.
  pump();
  const int before = h.displays;
  h.mouse(QEvent::MouseButtonPress, Qt::LeftButton, 5, 5);
  pump();
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(h.displays, before);
}

TEST(QtMapWindow, KeysReachEveryRegistrationInOrderWithTheKitCodes) {
  Harness h;
  std::vector<std::string> got;
  for (int key : std::initializer_list<int>{'r', 'R', '7', kKeyReturn, kKeySpace, kKeyLeft, kKeyUp,
                                            kKeyRight, kKeyDown}) {
    h.window.key_func(key, [&got, key] { got.push_back(std::to_string(key)); });
  }
  // A second registration for a key adds to the first and runs after it.
  h.window.key_func('r', [&got] { got.push_back("r again"); });
  h.start();

  h.key(Qt::Key_R, "r");
  h.key(Qt::Key_R, "R");
  h.key(Qt::Key_7, "7");
  h.key(Qt::Key_Return, "\r");
  h.key(Qt::Key_Enter, "\r");
  h.key(Qt::Key_Space, " ");
  h.key(Qt::Key_Left);
  h.key(Qt::Key_Up);
  h.key(Qt::Key_Right);
  h.key(Qt::Key_Down);
  h.key(Qt::Key_F1);
  // Eleven presses give eleven entries: "r" (114) counts twice and F1 not at all. Case comes from
  // the event's text, as both R presses use Key_R, and Return and Enter share code 13.
  EXPECT_EQ(got, (std::vector<std::string>{"114", "r again", "82", "55", "13", "13", "32", "37",
                                           "38", "39", "40"}));
  const int before = h.displays;
  h.key(Qt::Key_R, "r");
  EXPECT_TRUE(pump_until([&] { return h.displays > before; }));
}

TEST(QtMapWindow, EscQuitsWithCodeZeroAheadOfTheViewersEsc) {
  Harness h;
  bool viewer_escape = false;
  h.window.key_func(kKeyEscape, [&] { viewer_escape = true; });
  h.start();
  h.key(Qt::Key_Escape);
  // Nothing is pumped in between: the hook has run and the widget is gone from the window by the
  // time the key press has been delivered.
  EXPECT_EQ(h.exits, (std::vector<int>{0}));
  EXPECT_FALSE(viewer_escape);
  EXPECT_EQ(h.window.widget(), nullptr);
  EXPECT_EQ(h.window.handle(), 0u);
}

TEST(QtMapWindow, CloseBoxEndsTheMessageLoopWithOne) {
  Harness h;
  h.start();
  // The zero timer fires only once events are processed, so the close happens inside
  // run_message_loop.
  QTimer::singleShot(0, [&] { h.widget().close(); });
  // A stray exit(0) from the application closing its last window would show here.
  EXPECT_EQ(h.window.run_message_loop(), 1);
  EXPECT_EQ(h.window.widget(), nullptr);
  EXPECT_TRUE(h.exits.empty());
}

TEST(QtMapWindow, OuterGeometryShowAndTitle) {
  Harness h;
  h.start();
  QWidget& w = h.widget();
  const QSize frame = w.frameGeometry().size() - w.size();
  h.log.clear();
  h.window.set_outer_geometry(600, 200, 408, 433);
  pump();
  EXPECT_EQ(w.size(), QSize(408 - frame.width(), 433 - frame.height()));
  ASSERT_FALSE(h.log.empty());
  EXPECT_EQ(h.log.front(), "reshape " + std::to_string(408 - frame.width()) + "x" +
                               std::to_string(433 - frame.height()));

  // A window the user minimised comes back.
  w.showMinimized();
  pump();
  ASSERT_TRUE(w.isMinimized());
  h.window.show_without_activating();
  pump();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.isVisible());

  h.window.set_title("modeb.dat");
  EXPECT_EQ(w.windowTitle(), "modeb.dat");
  h.window.bring_to_top();
}

TEST(QtMapWindow, TitleAndPaintsAskedFromAnotherThreadArriveOnTheMainThread) {
  Harness h;
  h.start();
  pump();
  const int before = h.displays;
  std::thread worker([&] {
    h.window.set_title("Lumorra: No file open");
    DeviceContext dc(h.window);
    fill_rect(dc.canvas(), {0, 0, 200, 200}, 0x00FF00);
  });
  // The main thread handles no events while it waits here, so neither call in the worker may wait
  // for the main thread; their effects arrive in the pump() that follows.
  worker.join();
  pump();
  EXPECT_EQ(h.widget().windowTitle(), "Lumorra: No file open");
  EXPECT_EQ(h.displays, before);
  EXPECT_EQ(h.widget().grab().toImage().pixelColor(150, 150), QColor(0, 255, 0));
}

TEST(QtMapWindow, PaintWhileAnotherThreadHoldsTheContextWaitsForItsRelease) {
  Harness h;
  h.start();
  pump();
  // The promises fix the order: taken says the context is held and painted, go_on keeps it held
  // until the main thread has tried to paint.
  std::promise<void> taken, go_on;
  std::thread painter([&] {
    DeviceContext dc(h.window);
    fill_rect(dc.canvas(), {150, 0, 200, 200}, 0x00FF00);
    taken.set_value();
    go_on.get_future().wait();
  });
  taken.get_future().wait();
  const int before = h.displays;
  // repaint() paints before it returns, and go_on is set only afterwards, so a paint that waited
  // for the context would hang the test.
  h.widget().repaint();  // returns at once instead of waiting for the painter
  EXPECT_EQ(h.displays, before);
  go_on.set_value();
  painter.join();
  // The release asks for a paint, and the display request that was put off runs then.
  EXPECT_TRUE(pump_until([&] { return h.displays > before; }));
  // Green survives the postponed display call because that call fills only the left half.
  EXPECT_EQ(h.widget().grab().toImage().pixelColor(160, 10), QColor(0, 255, 0));
}

}  // namespace
}  // namespace platform::qt
