// The viewer's start-up on a private X server with a window manager: the Map window
// must end up mapped, in its normal state, with the main dialog keeping the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/map_window.h"
#include "platform/qt/qt_dialog_layer.h"
#include "tests/platform/qt/event_pump.h"
#include "tests/viewer/x11/x_probe.h"
#include "tests/viewer/x11/x_session.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/process_state.h"
#include "viewer/startup.h"

namespace {

using x11_test::XProbe;

x11_test::XSession g_session;
std::string g_skip;     // no X server here
std::string g_failure;  // a server, but no window manager

const std::string kExample =
    std::string(LUMORRA_SOURCE_DIR) + "/examples/step_index/step_indexb.dat";

xcb_connection_t* qt_connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Answers each box with OK at once, after running a hook at the first: the test's
// hook waits until the window manager has mapped the Map window, puts the main dialog
// over it and stops the window manager, so that whatever the start-up asks of the Map
// window afterwards reaches the window manager together, after the window was mapped:
// the order that used to leave it minimised.
class FreezingBoxes final : public platform::MessageBoxes {
 public:
  platform::Answer show(const platform::MessageBoxRequest& request) override {
    texts.emplace_back(request.text);
    if (before_first_answer) std::exchange(before_first_answer, nullptr)();
    return platform::Answer::ok;
  }
  std::function<void()> before_first_answer;
  std::vector<std::string> texts;
};

struct StartCase {
  const char* name;
  std::vector<std::string> args;
  bool freeze_at_first_message;
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class MapWindowUnderWindowManager : public ::testing::TestWithParam<StartCase> {
 public:
  static void SetUpTestSuite() {
    if (!x11_test::start_server(g_session, g_skip)) return;
    if (!x11_test::start_window_manager(g_session, g_failure)) return;
    setenv("DISPLAY", g_session.display_name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    platform::qt::ensure_application();
  }
  static void TearDownTestSuite() { x11_test::stop(g_session); }

 protected:
  void SetUp() override {
    if (!g_skip.empty()) GTEST_SKIP() << g_skip;
    ASSERT_TRUE(g_failure.empty()) << g_failure;
  }
};

TEST_P(MapWindowUnderWindowManager, MapWindowEndsShownAndTheMainDialogKeepsFocus) {
  const StartCase& c = GetParam();
  XProbe probe(g_session.display_name());
  ASSERT_TRUE(probe.connected());
  platform::qt::QtDialogLayer dialogs;
  FreezingBoxes boxes;
  platform::qt::QtFileDialogs files;
  platform::qt::QtMapWindow window;
  viewer::ViewerState state;
  std::optional<x11_test::FrozenWindowManager> frozen;
  if (c.freeze_at_first_message) {
    boxes.before_first_answer = [&] {
      const std::uint32_t map = window.widget()->winId();
      ASSERT_TRUE(
          qt_test::pump_until([&] { return probe.wm_state(map) == x11_test::kNormalState; }, 10000))
          << "the Map window was never mapped";
      // Another window comes over the Map window meanwhile.
      dialogs.window(*state.dlg_main)->raise();
      x11_test::sync_with_server(qt_connection());
      ASSERT_TRUE(probe.wait_for_window_manager(10000));
      frozen.emplace(g_session, probe);
      ASSERT_TRUE(frozen->stopped()) << "the window manager was never found idle";
    };
  }

  ASSERT_TRUE(viewer::start_viewer(state, {&dialogs, &boxes, &files, &window}, c.args));
  if (c.freeze_at_first_message) {
    ASSERT_TRUE(frozen.has_value()) << "no message at start";
  }
  x11_test::sync_with_server(qt_connection());
  frozen.reset();
  ASSERT_TRUE(probe.wait_for_window_manager(10000));
  qt_test::pump_for(200);

  QWidget* map = window.widget();
  ASSERT_NE(map, nullptr);
  const std::uint32_t id = map->winId();
  EXPECT_EQ(probe.wm_state(id), x11_test::kNormalState);
  const std::vector<std::string> net = probe.net_wm_state(id);
  EXPECT_EQ(std::count(net.begin(), net.end(), "_NET_WM_STATE_HIDDEN"), 0);
  EXPECT_TRUE(map->isVisible());
  EXPECT_FALSE(map->isMinimized());
  const std::uint32_t main = dialogs.window(*state.dlg_main)->winId();
  EXPECT_EQ(probe.active_window(), main);
  const std::vector<std::uint32_t> stack = probe.stacking();  // bottom to top
  const auto level = [&](std::uint32_t w) {
    return std::find(stack.begin(), stack.end(), w) - stack.begin();
  };
  EXPECT_GT(level(id), level(main)) << "the Map window is above the main dialog";

  EXPECT_TRUE(qt_test::pump_until([&] { return !state.run.computation_busy; }, 120000));
  qt_test::pump_for(50);
  viewer::bind_process_state(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MapWindowUnderWindowManager,
    ::testing::Values(StartCase{"WithoutArguments", {}, false},
                      StartCase{"WithTheExample", {"-r101", kExample}, false},
                      // The Map window is up while the message waits for its OK.
                      StartCase{"WithAMessageBeforeTheLoad", {"-rfifty", kExample}, true},
                      StartCase{"WithAMissingFile", {"missingb.dat"}, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
