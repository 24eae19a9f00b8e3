// Preloaded into the installed viewer by the package test (LD_PRELOAD), so that the
// real program can be checked offscreen: once the main dialog's status line reads
// "Ready", it writes the dialog's texts to the file LUMORRA_HOOK_REPORT and presses
// Escape in the dialog, which ends the viewer with exit code 0. A message box is
// written to the report and ends the viewer with 4; no "Ready" within a minute, 5.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void report(const std::string& text) {
  const char* path = std::getenv("LUMORRA_HOOK_REPORT");
  if (path == nullptr) return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
}

bool shows_ready(QWidget* dialog) {
  for (auto* label : dialog->findChildren<QLabel*>()) {
    if (label->text() == "Ready") return true;
  }
  for (auto* edit : dialog->findChildren<QLineEdit*>()) {
    if (edit->text() == "Ready") return true;
  }
  return false;
}

void watch() {
  static QElapsedTimer clock;
  clock.start();
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
        report("box: " + box->text().toStdString() + "\n");
        std::_Exit(4);
      }
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // "Lumorra Field Explorer", or "Lumorra : <file>" once a file is loaded.
      if (!top->isVisible() || !top->windowTitle().startsWith("Lumorra")) continue;
      if (!shows_ready(top)) continue;
      report("title: " + top->windowTitle().toStdString() + "\n");
      for (auto* label : top->findChildren<QLabel*>()) {
        report("label: " + label->text().toStdString() + "\n");
      }
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(top, &escape);
      return;
    }
    if (clock.elapsed() > 60000) {
      report("timeout\n");
      // What was shown instead, for the test's failure message.
      for (QWidget* top : QApplication::topLevelWidgets()) {
        report("window: " + top->windowTitle().toStdString() +
               (top->isVisible() ? " shown\n" : "\n"));
        for (auto* label : top->findChildren<QLabel*>()) {
          report("label: " + label->text().toStdString() + "\n");
        }
      }
      std::_Exit(5);
    }
  });
  timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
