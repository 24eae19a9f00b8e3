/*
 * Drives the Qt setup toolkit through a real dialog and checks what a user would see and what the
 * calling program would receive. The fixture's open carries out the start-up calls in their
 * required order, from application to shown dialog, and TearDown closes the window again. Clicks,
 * Escape and the close box go in as Qt events and come out through wmessage as a type and a
 * control identifier, which next_message returns as a pair. Message boxes take another path: they
 * go to the scripted boxes, and the answer is read back through winfodialog.
 */
#include "platform/qt/setup_toolkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "platform/qt/application.h"
#include "platform/scripted_message_boxes.h"
#include "resources/setup_dialogs.h"

namespace platform::qt {
namespace {

// Gives null when the widget is of another class than W, so a caller can use the result as a type
// check as well as a lookup.
template <class W>
W* control(const QtSetupToolkit& kit, int id) {
  return qobject_cast<W*>(kit.widget(id));
}

class QtSetupToolkitTest : public ::testing::Test {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a bare return. The application
  // object has to exist before the toolkit creates any widget.
  void open(resources::Program program) {
    ensure_application();
    kit_.emplace(program, boxes_);
    kit_->winitialise();
    kit_->windowopen2(kRootWindowHidden);
    ASSERT_TRUE(kit_->wdialogload(101));
    kit_->wdialogshow(kDialogCentred, kDialogCentred, 0, kDialogModeless);
    // Lets Qt work through the pending show and layout events, so visibility and positions are
    // settled before a test reads them.
    QApplication::processEvents();
  }
  void TearDown() override {
    if (kit_) kit_->windowclose();
  }
  // wmessage waits without end; a message that never comes turns into a click of
  // 1002 after a while, so the test fails instead of hanging.
  std::pair<int, int> next_message() {
    // The timer is local, so leaving the function stops it and no late click is left over for the
    // next call.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout,
                     [this] { qobject_cast<QPushButton*>(kit_->widget(1002))->click(); });
    watchdog.start(3000);
    int type = kMessageNone;
    MessageRecord record;
    kit_->wmessage(type, record);
    return {type, record.value1};
  }
  // Declared before kit_ and therefore destroyed after it. The toolkit works on this very object,
  // which is why answers set after open still take effect.
  ScriptedMessageBoxes boxes_;
  std::optional<QtSetupToolkit> kit_;
};

TEST_F(QtSetupToolkitTest, ShowsTheTemplateControlsWithTheRootHidden) {
  for (const auto program : {resources::Program::install, resources::Program::uninstall}) {
    open(program);
    const auto& source = program == resources::Program::install ? resources::install_dialog()
                                                                : resources::uninstall_dialog();
    QDialog* dialog = kit_->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(kit_->root_window()->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), source.caption);
    for (const auto& c : source.controls) {
      QWidget* widget = control<QWidget>(*kit_, c.id);
      ASSERT_NE(widget, nullptr) << c.id;
      // isVisible is true only when the parents are visible too, so this comparison depends on the
      // dialog having been shown first.
      EXPECT_EQ(widget->isVisible(), (c.flags & resources::kHidden) == 0) << c.id;
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        EXPECT_EQ(button->text().toStdString(), c.text);
        EXPECT_EQ(button->isDefault(), c.kind == resources::ControlKind::default_push_button);
      } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text().toStdString(), c.text);
      } else {
        ASSERT_NE(qobject_cast<QTextEdit*>(widget), nullptr) << c.id;
        EXPECT_TRUE(qobject_cast<QTextEdit*>(widget)->isReadOnly());
      }
    }
    // Controls keep the template's order across and down.
    EXPECT_LT(control<QWidget>(*kit_, 1002)->x(), control<QWidget>(*kit_, 1001)->x());
    EXPECT_LT(control<QWidget>(*kit_, 1003)->y(), control<QWidget>(*kit_, 1001)->y());
    kit_->windowclose();
    // Leaves the optional empty, so the next pass builds a fresh toolkit and TearDown has nothing
    // to close a second time.
    kit_.reset();
  }
}

TEST_F(QtSetupToolkitTest, PutStringSetsTheEditAndTheLabel) {
  open(resources::Program::install);
  // Each CR LF pair must become one line break. The closing pair opens an empty third block, and
  // that is the block whose centring is checked below, so the alignment has to reach the whole
  // text.
  kit_->wdialogputstring(1006, "first line\r\nsecond line\r\n");
  auto* edit = control<QTextEdit>(*kit_, 1006);
  EXPECT_EQ(edit->toPlainText().toStdString(), "first line\nsecond line\n");
  EXPECT_EQ(edit->document()->lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
  kit_->wdialogputstring(1003, "Uninstalling \"C:\\Brelm\"and registry keys.");
  EXPECT_EQ(control<QLabel>(*kit_, 1003)->text().toStdString(),
            "Uninstalling \"C:\\Brelm\"and registry keys.");
}

TEST_F(QtSetupToolkitTest, AButtonClickIsAPushButtonMessageWithItsIdentifier) {
  open(resources::Program::uninstall);
  // Clicked before anyone waits: the toolkit has to keep the message until wmessage asks for it.
  control<QPushButton>(*kit_, 1002)->click();
  EXPECT_EQ(next_message(), std::make_pair(kMessagePushButton, 1002));
  // wmessage waits for a click that comes later.
  QTimer::singleShot(20, [this] { control<QPushButton>(*kit_, 1001)->click(); });
  EXPECT_EQ(next_message(), std::make_pair(kMessagePushButton, 1001));
}

TEST_F(QtSetupToolkitTest, EscapeAndTheCloseBoxGiveTheCancelIdentifierAndKeepTheDialog) {
  open(resources::Program::install);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once, so the cancel message is already waiting when next_message starts.
  QApplication::sendEvent(kit_->dialog(), &escape);
  EXPECT_EQ(next_message(), std::make_pair(kMessagePushButton, kCancelButton));
  QCloseEvent close;
  QApplication::sendEvent(kit_->dialog(), &close);
  EXPECT_EQ(next_message(), std::make_pair(kMessagePushButton, kCancelButton));
  EXPECT_TRUE(kit_->dialog()->isVisible());
}

TEST_F(QtSetupToolkitTest, MessageBoxesGoToTheGivenBoxesAndTheAnswerIsKept) {
  open(resources::Program::uninstall);
  boxes_.answers = {Answer::yes, Answer::no};
  kit_->wmessagebox(kButtonsYesNo, kIconExclamation, 2, "Remove?", "Caption");
  // The kept answer is replaced by each box: yes is read here, and after the second box the same
  // query gives no.
  EXPECT_EQ(kit_->winfodialog(kInfoLastMessageBoxButton), kAnswerYesOrOk);
  kit_->wmessagebox(kButtonsYesNo, kIconExclamation, 2, "Remove?", "Caption");
  EXPECT_EQ(kit_->winfodialog(kInfoLastMessageBoxButton), kAnswerNo);
  ASSERT_EQ(boxes_.requests.size(), 2u);
  EXPECT_EQ(boxes_.requests[0].caption, "Caption");
}

}  // namespace
}  // namespace platform::qt
