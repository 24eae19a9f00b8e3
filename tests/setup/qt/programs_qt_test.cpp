// Both programs over the Qt toolkit, offscreen: they show their dialog and end on the
// user's Escape, close box or Exit / Cancel without running anything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/setup_toolkit.h"
#include "platform/scripted_message_boxes.h"
#include "setup/installer.h"
#include "setup/uninstaller.h"

namespace setup {
namespace {

using platform::qt::QtSetupToolkit;

// Plays the user once the dialog shows; the program's own wait delivers it.
void play_user(QtSetupToolkit& kit, std::function<void(QtSetupToolkit&)> act, bool& seen_shown) {
  QTimer::singleShot(10, [&kit, act, &seen_shown] {
    seen_shown = kit.dialog() != nullptr && kit.dialog()->isVisible();
    act(kit);
  });
}

TEST(SetupProgramsOverQt, EndWithoutRunningAnythingOnEscapeCloseBoxAndExit) {
  platform::qt::ensure_application();
  // A command run would fail the test: COMSPEC names nothing runnable.
  const char* old = std::getenv("COMSPEC");
  const std::string saved = old ? old : "";
  setenv("COMSPEC", "/nonexistent/interpreter", 1);
  const std::function<void(QtSetupToolkit&)> acts[] = {
      [](QtSetupToolkit& kit) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(kit.dialog(), &escape);
      },
      [](QtSetupToolkit& kit) {
        QCloseEvent close;
        QApplication::sendEvent(kit.dialog(), &close);
      },
      [](QtSetupToolkit& kit) { qobject_cast<QPushButton*>(kit.widget(1001))->click(); },
  };
  for (const auto program : {resources::Program::install, resources::Program::uninstall}) {
    for (const auto& act : acts) {
      platform::ScriptedMessageBoxes boxes;
      QtSetupToolkit kit(program, boxes);
      bool seen_shown = false;
      play_user(kit, act, seen_shown);
      // Ends a program that missed the act with its own Exit / Cancel, so a fault fails
      // instead of hanging.
      bool timed_out = false;
      QTimer watchdog;
      watchdog.setSingleShot(true);
      QObject::connect(&watchdog, &QTimer::timeout, [&kit, &timed_out] {
        timed_out = true;
        qobject_cast<QPushButton*>(kit.widget(1001))->click();
      });
      watchdog.start(3000);
      if (program == resources::Program::install) {
        installer::run(kit, "/nonexistent/package");
      } else {
        uninstaller::run(kit);
      }
      EXPECT_TRUE(seen_shown);
      EXPECT_FALSE(timed_out);
      EXPECT_EQ(kit.dialog(), nullptr);
      EXPECT_TRUE(boxes.requests.empty());
    }
  }
  if (old) {
    setenv("COMSPEC", saved.c_str(), 1);
  } else {
    unsetenv("COMSPEC");
  }
}

TEST(SetupProgramsOverQt, TheInstallerShowsItsInformationText) {
  platform::qt::ensure_application();
  platform::ScriptedMessageBoxes boxes;
  QtSetupToolkit kit(resources::Program::install, boxes);
  std::string shown;
  QTimer::singleShot(10, [&kit, &shown] {
    shown = kit.widget(installer::kInformationEdit)->property("plainText").toString().toStdString();
    qobject_cast<QPushButton*>(kit.widget(installer::kExitButton))->click();
  });
  installer::run(kit, "/nonexistent/package");
  std::string expected = installer::information_text();
  expected.erase(expected.size() - 2, 1);  // shown with LF line ends
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace setup
