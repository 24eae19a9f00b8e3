#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/message_boxes.h"

namespace platform::qt {
namespace {

namespace fs = std::filesystem;

// Waits (within the dialog's own loop) for the first visible top-level widget of type
// T and hands it to act; gives up after a bounded number of tries.
template <class T>
void when_shown(std::function<void(T&)> act, int tries = 200) {
  // Returns at once; the timer fires later in the dialog's loop, so the action is held by value.
  // Each retry is a new 5 ms timer, so 200 tries give up after about a second.
  QTimer::singleShot(5, [act = std::move(act), tries] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
        // Runs on the first match only and then stops, so an action that opens a further window
        // must schedule its own wait for it.
        act(*found);
        return;
      }
    }
    if (tries > 0) {
      when_shown<T>(act, tries - 1);
      return;
    }
    // Never shown: close whatever is open rather than hang the test.
    ADD_FAILURE() << "expected window did not show";
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) {
        dialog->reject();
      }
    }
  });
}

// Holds copies taken while the box is open, since the test has no access to the box once show has
// returned.
struct BoxSeen {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString default_text;
  int buttons = 0;
};

TEST(QtMessageBoxes, ShowsCaptionTextIconAndDefaultAndReportsTheButton) {
  ensure_application();
  QtMessageBoxes boxes;
  struct Case {
    MessageBoxRequest request;
    QMessageBox::StandardButton press;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton expected_default;
    int button_count;
    Answer expected;
  };
  // The last request field numbers the default button from 1: with yes_no, 2 preselects No and 1
  // preselects Yes. The two "Remove it?" rows share a default but press different buttons, so the
  // answer must follow the click.
  const std::vector<Case> cases = {
      {{"Error occured while reading registry.", "Registry Eroor", Buttons::ok, Icon::error, 1},
       QMessageBox::Ok,
       QMessageBox::Critical,
       QMessageBox::Ok,
       1,
       Answer::ok},
      {{"Remove it?", "Uninstall:", Buttons::yes_no, Icon::exclamation, 2},
       QMessageBox::Yes,
       QMessageBox::Warning,
       QMessageBox::No,
       2,
       Answer::yes},
      {{"Remove it?", "Uninstall:", Buttons::yes_no, Icon::exclamation, 2},
       QMessageBox::No,
       QMessageBox::Warning,
       QMessageBox::No,
       2,
       Answer::no},
      {{"Thanks", "Install:", Buttons::yes_no, Icon::information, 1},
       QMessageBox::Yes,
       QMessageBox::Information,
       QMessageBox::Yes,
       2,
       Answer::yes},
      {{"Please check", "Number of points.", Buttons::ok, Icon::none, 1},
       QMessageBox::Ok,
       QMessageBox::NoIcon,
       QMessageBox::Ok,
       1,
       Answer::ok},
  };
  for (const auto& c : cases) {
    BoxSeen seen;
    when_shown<QMessageBox>([&](QMessageBox& box) {
      seen = {box.windowTitle(), box.text(), box.icon(),
              box.defaultButton() != nullptr ? box.defaultButton()->text() : QString(),
              static_cast<int>(box.buttons().size())};
      EXPECT_EQ(box.parentWidget(), nullptr);
      // Comes last because the click closes the box and lets show return.
      box.button(c.press)->click();
    });
    EXPECT_EQ(boxes.show(c.request), c.expected) << c.request.text;
    EXPECT_EQ(seen.caption.toStdString(), c.request.caption);
    EXPECT_EQ(seen.text.toStdString(), c.request.text);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.button_count);
    // Button captions depend on style and language, so the expected text is taken from a fresh box
    // and not spelled out.
    QMessageBox probe;
    EXPECT_EQ(seen.default_text, probe.addButton(c.expected_default)->text());
  }
}

TEST(QtMessageBoxes, ShowsLineBreaksAndAngleBracketsAsPlainText) {
  ensure_application();
  QtMessageBoxes boxes;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  when_shown<QMessageBox>([&](QMessageBox& box) {
    text = box.text();
    format = box.textFormat();
    box.button(QMessageBox::Ok)->click();
  });
  boxes.show({"Thank you.\r\nUnzip <b>the</b> sample file.", "Install:", Buttons::ok,
              Icon::information, 1});
  // Each CR LF pair arrives as one line feed, and the tags stay in the text as typed.
  EXPECT_EQ(text, "Thank you.\nUnzip <b>the</b> sample file.");
  EXPECT_EQ(format, Qt::PlainText);
}

// A caption longer than its text: the box leaves room in the title bar for the caption
// in a bold title font beside the window's icon and its three buttons.
TEST(QtMessageBoxes, BoxIsWideEnoughForItsCaption) {
  ensure_application();
  QtMessageBoxes boxes;
  const std::pair<const char*, const char*> cases[] = {
      {"Number of points must be greater than 10.", "Please check Number of points."},
      {"Please give a number between 1 and 12.", "Invalid secondary cylinder number."},
      {"No", "Lumorra Error:"},
  };
  for (auto [text, caption] : cases) {
    int width = 0, needed = 0;
    when_shown<QMessageBox>([&](QMessageBox& box) {
      QFont title = box.font();
      title.setBold(true);
      needed = QFontMetrics(title).horizontalAdvance(box.windowTitle()) +
               4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
      width = box.width();
      box.accept();
    });
    boxes.show({text, caption});
    EXPECT_GE(width, needed) << caption;
  }
}

TEST(QtMessageBoxes, ClosingAYesNoBoxAnswersNo) {
  ensure_application();
  QtMessageBoxes boxes;
  when_shown<QMessageBox>([](QMessageBox& box) { box.reject(); });
  // Yes is the default here, so the No can only come from closing the box.
  EXPECT_EQ(boxes.show({"Remove?", "Uninstall:", Buttons::yes_no, Icon::exclamation, 1}),
            Answer::no);
}

class QtFileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    dir_ = fs::temp_directory_path() /
           ("file_dialogs_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a dialog looks for it.
    std::ofstream(dir_ / "modeb.dat") << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

FileDialogRequest bessel_request() {
  FileDialogRequest request;
  request.filters = {{"Bessel files", "*b.dat;*.bcf;*.fbb"}, {"All Files", "*.*"}};
  // Filters count from 1, as a later test shows by choosing the second with 2. With 0 the first
  // one is selected.
  request.filter_index = 0;
  request.file_must_exist = true;
  request.no_change_dir = true;
  return request;
}

TEST_F(QtFileDialogsTest, OpenOffersTheFiltersAndReturnsTheChosenFile) {
  QtFileDialogs dialogs;
  const fs::path cwd = fs::current_path();
  QStringList filters;
  QString selected_filter;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    filters = d.nameFilters();
    selected_filter = d.selectedNameFilter();
    // The folder is set before the file is selected, so that the bare name is looked up in the
    // test's own folder.
    d.setDirectory(QString::fromStdString(dir_.string()));
    d.selectFile("modeb.dat");
    // QFileDialog makes accept protected while QDialog has it public. The call is virtual, so the
    // file dialog's own checks still run.
    static_cast<QDialog&>(d).accept();
  });
  const auto chosen = dialogs.open_file(bessel_request());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(fs::path(*chosen), dir_ / "modeb.dat");
  // The semicolons between patterns become blanks, and "*.*" becomes "*", which in Qt also matches
  // names without a dot.
  EXPECT_EQ(filters, (QStringList{"Bessel files (*b.dat *.bcf *.fbb)", "All Files (*)"}));
  EXPECT_EQ(selected_filter, "Bessel files (*b.dat *.bcf *.fbb)");
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(QtFileDialogsTest, OpenStartsWithTheInitialNameAndTheIndexedFilter) {
  QtFileDialogs dialogs;
  FileDialogRequest request;
  request.filters = {{"Position Files", "*.txt"}, {"All Files", "*.*"}};
  request.filter_index = 2;
  // A full path, so the dialog needs no separate folder and can be accepted as it opens.
  request.initial_name = (dir_ / "modeb.dat").string();
  QString selected_filter;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    selected_filter = d.selectedNameFilter();
    static_cast<QDialog&>(d).accept();  // takes the preselected name
  });
  EXPECT_EQ(dialogs.open_file(request), (dir_ / "modeb.dat").string());
  EXPECT_EQ(selected_filter, "All Files (*)");
}

TEST_F(QtFileDialogsTest, OpenRefusesAMissingFileWhenItMustExistAndCancelGivesNothing) {
  QtFileDialogs dialogs;
  bool still_open = false;
  bool warned = false;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(dir_.string()));
    d.selectFile("missingb.dat");
    // Scheduled before accept, because accept blocks in the warning box and only that box's loop
    // gives the timer a chance to fire.
    when_shown<QMessageBox>([&](QMessageBox& box) {
      warned = true;
      box.accept();
    });
    static_cast<QDialog&>(d).accept();
    // Read between accept and reject: the refused name must have left the dialog open, and the
    // reject then ends it with no result.
    still_open = d.isVisible();
    d.reject();
  });
  EXPECT_EQ(dialogs.open_file(bessel_request()), std::nullopt);
  EXPECT_TRUE(warned);
  EXPECT_TRUE(still_open);
}

TEST_F(QtFileDialogsTest, SaveReturnsANewNameAndAsksBeforeReplacing) {
  QtFileDialogs dialogs;
  FileDialogRequest request;
  request.filters = {{"Bitmap File", "*.bmp"}, {"All Files", "*.*"}};
  request.filter_index = 1;
  request.prompt_overwrite = true;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(dir_.string()));
    d.selectFile("map");
    static_cast<QDialog&>(d).accept();
  });
  // The name comes back as entered; the "*.bmp" filter adds no extension to "map".
  EXPECT_EQ(dialogs.save_file(request), (dir_ / "map").string());

  // An existing file: the dialog asks, and a No keeps the dialog open.
  bool asked = false;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(dir_.string()));
    d.selectFile("modeb.dat");
    when_shown<QMessageBox>([&](QMessageBox& box) {
      asked = true;
      box.button(QMessageBox::No)->click();
    });
    static_cast<QDialog&>(d).accept();
    // After the No the dialog is still waiting, so this reject is what ends it and gives the empty
    // result.
    d.reject();
  });
  EXPECT_EQ(dialogs.save_file(request), std::nullopt);
  EXPECT_TRUE(asked);
}

TEST_F(QtFileDialogsTest, SaveStartsInTheGivenFolderOfferingTheNamesFileName) {
  QtFileDialogs dialogs;
  FileDialogRequest request;
  request.initial_folder = dir_.string();
  request.initial_name = "/elsewhere/pos.txt";
  QString folder;
  when_shown<QFileDialog>([&](QFileDialog& d) {
    folder = d.directory().absolutePath();
    static_cast<QDialog&>(d).accept();  // takes the preselected name
  });
  EXPECT_EQ(dialogs.save_file(request), (dir_ / "pos.txt").string());
  EXPECT_EQ(fs::path(folder.toStdString()), dir_);
}

}  // namespace
}  // namespace platform::qt
