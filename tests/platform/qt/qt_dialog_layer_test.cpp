/*
 * Drives a QtDialogLayer through real Qt widgets, using the viewer's dialogs 101 and 105. The
 * fixture makes a fresh layer for each test and initialises both dialogs without showing them; a
 * test then shows what it needs, acts on one side, the layer's sets or the widgets' simulated
 * input, and checks the other. Dialog 101 is shown before 105, because 105 takes it as its owner.
 * Callbacks are plain functions without a context argument, so they report through globals. The
 * last two tests call the layer from a worker thread while the main thread handles events.
 */
#include "platform/qt/qt_dialog_layer.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/main_thread_queue.h"
#include "resources/dialog_template.h"

namespace {

using platform::Dialog;
using platform::qt::QtDialogLayer;
using resources::ControlKind;

struct Seen {
  int dialog, control, kind;
};
// Entries are appended in call order, so tests read them by index; SetUp empties it before the
// dialogs are initialised.
std::vector<Seen> g_seen;
// Does not own the layer: it is valid from SetUp until TearDown destroys the fixture's layer.
QtDialogLayer* g_layer = nullptr;
std::string g_label_during_callback;

// Records and does nothing else, so whatever a control does by default is left to the layer.
void record_callback(Dialog& d, int id, int kind) {
  g_seen.push_back({d.resource_id, id, kind});
}

class QtLayer : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests use both dialog pointers
  // without checking them.
  void SetUp() override {
    g_seen.clear();
    layer = std::make_unique<QtDialogLayer>();
    g_layer = layer.get();
    main_dialog = layer->init_dialog(101);
    tools = layer->init_dialog(105);
    ASSERT_NE(main_dialog, nullptr);
    ASSERT_NE(tools, nullptr);
  }
  void TearDown() override {
    // Emptied here and not left to the fixture's destructor, so that the layer is gone before the
    // events below are processed.
    layer.reset();
    QApplication::processEvents();  // runs the deferred deletes of closed windows
  }
  template <typename W>
  W* widget(Dialog* d, int id) {
    // qobject_cast gives null for a widget of another class as well as for null. Many callers
    // dereference the result at once, so the id must name a W.
    return qobject_cast<W*>(layer->widget(*d, id));
  }
  std::unique_ptr<QtDialogLayer> layer;
  Dialog* main_dialog = nullptr;
  Dialog* tools = nullptr;
};

// QAbstractButton covers push buttons, check boxes and radio buttons; a group box is no button and
// keeps its text as a title. A plain frame or a progress bar yields the empty string, so the
// template test passes for these only if their template text is empty too.
QString text_of(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}

// The casts accept derived classes. There is no default case, so a compiler that warns about
// unhandled enumerators points at a new ControlKind; until it is added here, such a kind returns
// false.
bool kind_matches(ControlKind kind, QWidget* w) {
  switch (kind) {
    case ControlKind::push_button:
      return qobject_cast<QPushButton*>(w) != nullptr;
    // Only the class is compared, so this does not tell a default button from an ordinary one;
    // EnterPressesTheDefaultButton tests that by behaviour.
    case ControlKind::default_push_button:
      return qobject_cast<QPushButton*>(w) != nullptr;
    case ControlKind::check_box:
      return qobject_cast<QCheckBox*>(w) != nullptr;
    case ControlKind::radio_button:
      return qobject_cast<QRadioButton*>(w) != nullptr;
    case ControlKind::edit:
      return qobject_cast<QLineEdit*>(w) != nullptr;
    case ControlKind::label:
    case ControlKind::picture:
      return qobject_cast<QLabel*>(w) != nullptr;
    case ControlKind::group_box:
      return qobject_cast<QGroupBox*>(w) != nullptr;
    case ControlKind::drop_down_list:
      return qobject_cast<QComboBox*>(w) != nullptr;
    case ControlKind::progress_bar:
      return qobject_cast<QProgressBar*>(w) != nullptr;
    // The loosest check of all: QLabel derives from QFrame, so a label would pass as well.
    case ControlKind::frame:
      return qobject_cast<QFrame*>(w) != nullptr;
  }
  return false;
}

// Every control of both viewer dialogs as the template describes it.
TEST_F(QtLayer, BuildsEveryControlFromTheTemplate) {
  // Shown before anything is compared, because isVisible() is false for every child of a window
  // that is not shown.
  ASSERT_TRUE(layer->show_modeless(*main_dialog));
  ASSERT_TRUE(layer->show_modeless(*tools, platform::kShowNormal, main_dialog));
  const auto units = layer->units();
  for (Dialog* d : {main_dialog, tools}) {
    const auto& t = *resources::find_dialog_template(resources::Program::viewer, d->resource_id);
    QDialog* window = layer->window(*d);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), t.caption);
    // Only the size counts, so the rectangle is converted from the origin 0, 0.
    EXPECT_EQ(window->size(), platform::qt::to_pixels(units, 0, 0, t.width, t.height).size());
    for (std::size_t k = 0; k < t.controls.size(); ++k) {
      const auto& c = t.controls[k];
      const std::string where =
          std::to_string(d->resource_id) + "/" + std::to_string(c.id) + " \"" + c.text + "\"";
      // Fetched by position in the template and not by id, so controls that shared an id would
      // still each be checked.
      QWidget* w = layer->widget_at(*d, k);
      ASSERT_NE(w, nullptr) << where;
      EXPECT_TRUE(kind_matches(c.kind, w)) << where;
      // Drop-down lists and pictures are held to their top left corner only, not to their template
      // size or text. The width of the closed drop-down is checked in
      // OpenDropDownListsShowTheirLongestItemWhole.
      if (c.kind != ControlKind::drop_down_list && c.kind != ControlKind::picture) {
        EXPECT_EQ(text_of(w).toStdString(), c.text) << where;
        EXPECT_EQ(w->geometry(), platform::qt::to_pixels(units, c.x, c.y, c.width, c.height))
            << where;
      } else {
        // The 1 by 1 size is a filler, since only the corner of the result is used.
        EXPECT_EQ(w->pos(), platform::qt::to_pixels(units, c.x, c.y, 1, 1).topLeft()) << where;
      }
      // The template stores the negative: a set kDisabled or kHidden bit must give false from
      // isEnabled() or isVisible().
      EXPECT_EQ(w->isEnabled(), (c.flags & resources::kDisabled) == 0) << where;
      EXPECT_EQ(w->isVisible(), (c.flags & resources::kHidden) == 0) << where;
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        ASSERT_EQ(combo->count(), static_cast<int>(c.items.size())) << where;
        for (int i = 0; i < combo->count(); ++i) {
          EXPECT_EQ(combo->itemText(i).toStdString(), c.items[i]) << where;
        }
      }
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        EXPECT_EQ(edit->isReadOnly(), (c.flags & resources::kReadOnly) != 0) << where;
        EXPECT_EQ((edit->alignment() & Qt::AlignRight) != 0,
                  (c.flags & resources::kRightAligned) != 0)
            << where;
        // Only the presence of a validator is compared here; what it refuses is tested by typing,
        // further down.
        EXPECT_EQ(edit->validator() != nullptr, (c.flags & resources::kDigitsOnly) != 0) << where;
      }
    }
  }
  EXPECT_EQ(layer->window(*tools)->parentWidget(), layer->window(*main_dialog));
  EXPECT_EQ(layer->window(*main_dialog)->parentWidget(), nullptr) << "in the taskbar";
  // Qt::Tool is several bits, 0x0b, and testFlag wants all of them, so an ordinary dialog window
  // with 0x03 would fail.
  EXPECT_TRUE(layer->window(*tools)->windowFlags().testFlag(Qt::Tool));
}

TEST(DialogUnits, FollowTheFontAndKeepNeighboursAdjacent) {
  // This test has no fixture, and fonts and their metrics need an application object first.
  platform::qt::ensure_application();
  const QFont font = platform::qt::dialog_font();
  const auto units = platform::qt::dialog_units(font);
  const QFontMetricsF metrics(font);
  // Eight vertical units make one font height rounded up to a whole pixel, and four horizontal
  // units make roughly one average character. The width has a tolerance of 35 percent, as
  // averageCharWidth() need not equal the average the units are based on.
  EXPECT_NEAR(units.y * 8, std::ceil(metrics.height()), 1e-9);
  EXPECT_NEAR(units.x * 4, metrics.averageCharWidth(), metrics.averageCharWidth() * 0.35);
  // Edges are rounded, not sizes: a control ending where the next begins still touches it.
  for (int x = 0; x < 40; ++x) {
    // Example with 1.5 pixels a unit and x = 1: the left edge 1.5 becomes 2 and the right edge is
    // 8 * 1.5 = 12, so the width is 10 and the neighbour starts at 12. Rounding the width 10.5 to
    // 11 would overlap it by a pixel.
    const QRect a = platform::qt::to_pixels(units, x, x, 7, 9);
    const QRect b = platform::qt::to_pixels(units, x + 7, x + 9, 5, 5);
    // Uses x() + width() because QRect::right() is one less than that.
    EXPECT_EQ(a.x() + a.width(), b.x());
    EXPECT_EQ(a.y() + a.height(), b.y());
  }
}

TEST_F(QtLayer, SetsReachTheWidgetsAndGetsReadThem) {
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  // The range goes in before the position, since QProgressBar ignores a value outside its current
  // range.
  layer->set_integer(*main_dialog, 1038, 1, platform::kIndexProgressMin);
  layer->set_integer(*main_dialog, 1038, 40, platform::kIndexProgressMax);
  layer->set_integer(*main_dialog, 1038, 10, platform::kIndexProgressPos);
  auto* bar = widget<QProgressBar>(main_dialog, 1038);
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 40);
  EXPECT_EQ(bar->value(), 10);
  layer->set_logical(*main_dialog, 1013, false, platform::kIndexEnabled);
  EXPECT_FALSE(layer->widget(*main_dialog, 1013)->isEnabled());
  // Selections count from one in the layer and from zero in Qt: 3 is the combo's index 2.
  layer->set_integer(*main_dialog, 1033, 3);
  EXPECT_EQ(widget<QComboBox>(main_dialog, 1033)->currentText(), "z");
  layer->set_logical(*main_dialog, 1097, true);
  EXPECT_TRUE(widget<QCheckBox>(main_dialog, 1097)->isChecked());
  layer->set_text(*tools, 1085, "1.25 µm^2");
  EXPECT_EQ(widget<QLineEdit>(tools, 1085)->text(), QString::fromUtf8("1.25 µm^2"));
  // Both radio buttons belong to one group, so ticking the second through the layer must untick
  // the first.
  layer->set_logical(*tools, 1070, true);
  layer->set_logical(*tools, 1069, true);
  EXPECT_FALSE(widget<QRadioButton>(tools, 1070)->isChecked());
  EXPECT_TRUE(widget<QRadioButton>(tools, 1069)->isChecked());
  layer->set_title(*main_dialog, "Lumorra : modeb.dat");
  EXPECT_EQ(layer->window(*main_dialog)->windowTitle(), "Lumorra : modeb.dat");

  int value = -1;
  layer->get_integer(*main_dialog, 1033, value);
  EXPECT_EQ(value, 3);
  // The length is in UTF-8 bytes: the text has nine characters, and "µ" takes two bytes, which
  // makes 10.
  layer->get_integer(*tools, 1085, value, platform::kIndexTextLength);
  EXPECT_EQ(value, 10);
  // An id the dialog does not have leaves the output argument alone, so a caller's preset value
  // survives.
  value = 99;
  layer->get_integer(*main_dialog, 9999, value);
  EXPECT_EQ(value, 99);
}

TEST_F(QtLayer, UserActionsRunCallbacksWithTheirKinds) {
  layer->set_callback(*main_dialog, 1097, record_callback);
  layer->set_callback(*main_dialog, 1032, record_callback);
  layer->set_callback(*main_dialog, 1027, record_callback);
  layer->set_callback(*tools, 1068, record_callback);
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  QTest::mouseClick(layer->widget(*main_dialog, 1097), Qt::LeftButton);
  // Also fixes the starting point: from Qt's index 0, Key_Down goes to index 1, which the layer
  // reports below as selection 2.
  widget<QComboBox>(main_dialog, 1032)->setCurrentIndex(0);  // the program's: no callback
  QTest::keyClick(layer->widget(*main_dialog, 1032), Qt::Key_Down);
  QTest::mouseClick(layer->widget(*main_dialog, 1027), Qt::LeftButton);
  // Ticked first so that the click on 1068 has a button to untick.
  layer->set_logical(*tools, 1069, true);
  QTest::mouseClick(layer->widget(*tools, 1068), Qt::LeftButton);
  ASSERT_EQ(g_seen.size(), 4u);
  EXPECT_EQ(g_seen[0].control, 1097);
  EXPECT_EQ(g_seen[0].kind, platform::kKindClick);
  EXPECT_EQ(g_seen[1].control, 1032);
  EXPECT_EQ(g_seen[1].kind, platform::kKindSelectionChange);
  EXPECT_EQ(g_seen[2].control, 1027);
  EXPECT_EQ(g_seen[2].kind, platform::kKindClick);
  EXPECT_EQ(g_seen[3].control, 1068);
  bool ticked = false;
  layer->get_logical(*main_dialog, 1097, ticked);
  EXPECT_TRUE(ticked);
  int selection = 0;
  layer->get_integer(*main_dialog, 1032, selection);
  EXPECT_EQ(selection, 2);
  // Starts as true so that the check below fails unless get_logical really writes false.
  bool jacket = true;
  layer->get_logical(*tools, 1069, jacket);
  EXPECT_FALSE(jacket) << "the clicked radio button unticks its group";
  EXPECT_FALSE(widget<QRadioButton>(tools, 1069)->isChecked());
  // A disabled control takes no click.
  QTest::mouseClick(layer->widget(*main_dialog, 1073), Qt::LeftButton);
  EXPECT_EQ(g_seen.size(), 4u);
}

TEST_F(QtLayer, TypingIsStoredAndDigitsOnlyEditsRefuseOtherCharacters) {
  layer->show_modeless(*main_dialog);
  // The "x" is dropped and the keys around it are kept, hence "25".
  QTest::keyClicks(layer->widget(*main_dialog, 1019), "2x5");
  QTest::keyClicks(layer->widget(*main_dialog, 1015), "-0.5");
  std::string text;
  layer->get_text(*main_dialog, 1019, text);
  EXPECT_EQ(text, "25");
  layer->get_text(*main_dialog, 1015, text);
  EXPECT_EQ(text, "-0.5");
  QTest::keyClicks(layer->widget(*main_dialog, 1046), "7");  // read-only
  layer->get_text(*main_dialog, 1046, text);
  EXPECT_EQ(text, "");
  // The program's "All" in a digits-only edit can be erased key by key and replaced.
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  layer->set_text(*tools, 1101, "All");
  QWidget* order = layer->widget(*tools, 1101);
  order->setFocus();
  // Text set by the program leaves the cursor at position 0, where Backspace would erase nothing.
  // From the end, "All" becomes "Al", the "x" is refused and the "3" is appended.
  QTest::keyClick(order, Qt::Key_End);
  QTest::keyClick(order, Qt::Key_Backspace);
  QTest::keyClicks(order, "x3");
  layer->get_text(*tools, 1101, text);
  EXPECT_EQ(text, "Al3");
}

// The program writes numbers with leading blanks ("   100") and "All" into digits-only
// edits; a letter typed next to them is refused all the same, before and after.
TEST_F(QtLayer, DigitsOnlyEditsRefuseLettersAfterAnyTextOfTheProgram) {
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  struct Case {
    Dialog* dialog;
    int id;
    const char* program_text;
  } cases[] = {{main_dialog, 1019, "  101"}, {tools, 1063, "   100"}, {tools, 1101, "All"}};
  for (const Case& c : cases) {
    layer->set_text(*c.dialog, c.id, c.program_text);
    QWidget* edit = layer->widget(*c.dialog, c.id);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    // Only the "7" gets in: "  101" becomes "  1017", with its leading blanks kept.
    QTest::keyClicks(edit, "x7");
    // The second letter is tried in front of the text, where the validator sees a different
    // candidate string.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "y");
    std::string text;
    layer->get_text(*c.dialog, c.id, text);
    EXPECT_EQ(text, std::string(c.program_text) + "7") << c.id;
  }
}

// Text the program sets into an edit shows from its first character, also where the
// edit is narrower than the text; what the user types afterwards goes where the user
// put the cursor.
TEST_F(QtLayer, ProgramTextShowsFromItsFirstCharacter) {
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  struct Case {
    Dialog* dialog;
    int id;
    const char* text;
  } cases[] = {
      {tools, 1066, "11.881144409"},                         // loss radius
      {main_dialog, 1020, "-1.000000000000000E-002"},        // colour range after Bloch
      {main_dialog, 1026, "0.5000000"},                      // zoom factor
      {main_dialog, 1046, "(1.4473080423733,0.00000E+00)"},  // read-only n_eff
  };
  for (const Case& c : cases) {
    auto* edit = widget<QLineEdit>(c.dialog, c.id);
    ASSERT_NE(edit, nullptr) << c.id;
    layer->set_text(*c.dialog, c.id, c.text);
    EXPECT_EQ(edit->cursorPosition(), 0) << c.id;
    // Position 0 alone does not prove that the start is scrolled into view, so the cursor's
    // rectangle, in the edit's coordinates, must lie inside the edit too.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(edit->rect().contains(cursor.center())) << c.id;
  }
  auto* radius = widget<QLineEdit>(tools, 1066);
  radius->setFocus();
  // The program's text has 12 characters, so after End and one key the cursor must stand at 13.
  // Storing typed text must not send it back to 0 as a set does.
  QTest::keyClick(radius, Qt::Key_End);
  QTest::keyClicks(radius, "5");
  EXPECT_EQ(radius->text(), "11.8811444095");
  EXPECT_EQ(radius->cursorPosition(), radius->text().size());
}

// The open list of every drop-down shows each item whole; the closed box keeps the
// template's width.
TEST_F(QtLayer, OpenDropDownListsShowTheirLongestItemWhole) {
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  const auto units = layer->units();
  for (Dialog* d : {main_dialog, tools}) {
    const auto& t = *resources::find_dialog_template(resources::Program::viewer, d->resource_id);
    for (std::size_t k = 0; k < t.controls.size(); ++k) {
      const auto& c = t.controls[k];
      if (c.kind != ControlKind::drop_down_list) continue;
      const std::string where = std::to_string(d->resource_id) + "/" + std::to_string(c.id);
      auto* combo = qobject_cast<QComboBox*>(layer->widget_at(*d, k));
      ASSERT_NE(combo, nullptr) << where;
      // The list is measured while it is open, since its width is settled for the popup and not
      // for the closed box.
      combo->showPopup();
      QAbstractItemView* list = combo->view();
      // The viewport leaves out the frame and any scroll bar, so this is the width an item really
      // has.
      const int room = list->viewport()->width();
      for (int i = 0; i < combo->count(); ++i) {
        QStyleOptionViewItem option;
        option.initFrom(list);
        // initFrom() copies palette and font metrics but not this font member, which the delegate
        // measures with.
        option.font = list->font();
        const QSize need = list->itemDelegate()->sizeHint(option, combo->model()->index(i, 0));
        EXPECT_LE(need.width(), room) << where << " \"" << c.items[i] << "\"";
      }
      combo->hidePopup();
      // Measured after the popup is hidden, so a list widened for its items must not have widened
      // the box. The height of 1 is a filler.
      EXPECT_EQ(combo->width(), platform::qt::to_pixels(units, c.x, c.y, c.width, 1).width())
          << where;
    }
  }
}

// Escape in either dialog and the close box reach the hidden "CANCEL", which has no
// callback and so closes; the main dialog's own id hears of it.
TEST_F(QtLayer, EscapeAndCloseBoxCloseThroughCancel) {
  // A callback on the dialog's own id receives events of the dialog as a whole, such as kKindInit
  // and kKindDestroy.
  layer->set_callback(*main_dialog, 101, record_callback);
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  QTest::keyClick(layer->widget(*tools, 1056), Qt::Key_Escape);
  // window() gives null once a dialog is closed, while the Dialog itself stays usable for the next
  // show_modeless.
  EXPECT_EQ(layer->window(*tools), nullptr);
  EXPECT_NE(layer->window(*main_dialog), nullptr);
  ASSERT_TRUE(layer->show_modeless(*tools, platform::kShowNormal, main_dialog));
  EXPECT_NE(layer->window(*tools), nullptr) << "a closed dialog can be shown again";
  // Drops what showing the main dialog recorded, so that exactly one entry is left to expect from
  // closing it.
  g_seen.clear();
  layer->window(*main_dialog)->close();
  EXPECT_EQ(layer->window(*main_dialog), nullptr);
  EXPECT_EQ(layer->window(*tools), nullptr) << "the owned dialog closes with its owner";
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].control, 101);
  EXPECT_EQ(g_seen[0].kind, platform::kKindDestroy);
}

TEST_F(QtLayer, ExitWithoutCallbackClosesTheDialog) {
  layer->set_callback(*main_dialog, 101, record_callback);
  layer->show_modeless(*main_dialog);
  QTest::mouseClick(layer->widget(*main_dialog, 30001), Qt::LeftButton);
  EXPECT_EQ(layer->window(*main_dialog), nullptr);
  // How many resize events a show brings depends on the window system, so they are removed before
  // counting.
  std::erase_if(g_seen, [](const Seen& s) { return s.kind == platform::kKindResize; });
  ASSERT_EQ(g_seen.size(), 2u);  // initialised, then destroyed
  EXPECT_EQ(g_seen[0].kind, platform::kKindInit);
  EXPECT_EQ(g_seen[1].kind, platform::kKindDestroy);
}

TEST_F(QtLayer, EnterPressesTheDefaultButton) {
  layer->set_callback(*main_dialog, 1042, record_callback);
  layer->set_callback(*tools, 1098, record_callback);
  layer->show_modeless(*main_dialog);
  layer->show_modeless(*tools, platform::kShowNormal, main_dialog);
  // The key goes to another control of the dialog, not to the button. Key_Return is the main key
  // and Key_Enter the one on the keypad; between them the two dialogs cover both.
  QTest::keyClick(layer->widget(*main_dialog, 1019), Qt::Key_Return);
  QTest::keyClick(layer->widget(*tools, 1102), Qt::Key_Enter);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].control, 1042);
  EXPECT_EQ(g_seen[0].kind, platform::kKindClick);
  EXPECT_EQ(g_seen[1].control, 1098);
}

// Tab follows the template's order and passes over labels and hidden buttons.
TEST_F(QtLayer, TabMovesFocusInTemplateOrder) {
  layer->show_modeless(*main_dialog);
  QDialog* window = layer->window(*main_dialog);
  // QApplication::focusWidget() is null unless one of the application's windows is active.
  QApplication::setActiveWindow(window);
  struct Step {
    int from, to;
  };
  // After "Inverse Color Scale" 1106 come the hidden presets and the label "X :".
  for (auto [from, to] : {Step{1015, 1017}, Step{1018, 1019}, Step{1106, 1022}}) {
    QWidget* start = layer->widget(*main_dialog, from);
    start->setFocus(Qt::TabFocusReason);
    // If the start did not take the focus, the result of Tab would say nothing, so the test stops
    // here.
    ASSERT_EQ(QApplication::focusWidget(), start) << from;
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), layer->widget(*main_dialog, to)) << from;
  }
}

// The label is read right after the set, while the callback is still running, and the result is
// kept for the test to compare.
void set_status_in_callback(Dialog& d, int, int) {
  g_layer->set_text(d, 1039, "Computing...");
  auto* label = qobject_cast<QLabel*>(g_layer->widget(d, 1039));
  g_label_during_callback = label->text().toStdString();
}

TEST_F(QtLayer, SetsInsideACallbackArePushedWhenItReturns) {
  layer->set_callback(*main_dialog, 1042, set_status_in_callback);
  layer->show_modeless(*main_dialog);
  QTest::mouseClick(layer->widget(*main_dialog, 1042), Qt::LeftButton);
  // The widget still had its earlier text inside the callback, although the layer had already
  // accepted the new one.
  EXPECT_EQ(g_label_during_callback, "No file open");
  EXPECT_EQ(widget<QLabel>(main_dialog, 1039)->text(), "Computing...");
}

TEST_F(QtLayer, WorkerCallsArriveInOrder) {
  constexpr int kRows = 300;
  layer->show_modeless(*main_dialog);
  auto* bar = widget<QProgressBar>(main_dialog, 1038);
  std::vector<int> shown;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { shown.push_back(v); });
  std::atomic<bool> done = false;
  // The main thread handles events until done is set instead of joining at once, so that updates
  // can reach the widgets while the worker is still sending them.
  std::thread worker([&] {
    layer->set_integer(*main_dialog, 1038, 1, platform::kIndexProgressMin);
    layer->set_integer(*main_dialog, 1038, kRows, platform::kIndexProgressMax);
    layer->set_text(*main_dialog, 1039, "Computing...");
    layer->flush_dialog(*main_dialog);
    for (int row = 1; row <= kRows; ++row) {
      layer->set_integer(*main_dialog, 1038, row, platform::kIndexProgressPos);
      layer->flush_dialog(*main_dialog);
    }
    layer->set_text(*main_dialog, 1039, "Ready");
    layer->flush_dialog(*main_dialog);
    // Set after the last flush, so the loop below cannot end before all the worker's calls have
    // been made.
    done = true;
  });
  while (!done) QApplication::processEvents();
  worker.join();
  // The model already holds the last values, before the window has caught up.
  int pos = 0;
  layer->get_integer(*main_dialog, 1038, pos, platform::kIndexProgressPos);
  EXPECT_EQ(pos, kRows);
  QApplication::processEvents();
  ASSERT_FALSE(shown.empty());
  // Order is required, completeness is not: a run such as 1, 5, 300 passes, so the layer may merge
  // updates, but a value that falls back fails.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(bar->value(), kRows);
  EXPECT_EQ(widget<QLabel>(main_dialog, 1039)->text(), "Ready");
}

// A worker's end step runs on the main thread after the worker's earlier sets have
// reached the widgets, so it sees the window as the worker left it.
TEST_F(QtLayer, AStepPostedByAWorkerRunsOnTheMainThreadAfterItsSets) {
  layer->show_modeless(*main_dialog);
  platform::qt::QtMainThreadQueue queue;
  bool on_main = false;
  std::string label_in_step;
  std::atomic<bool> ran = false;
  std::thread worker([&] {
    layer->set_text(*main_dialog, 1039, "Ready");
    layer->flush_dialog(*main_dialog);
    // Captures locals by reference, which is sound because the test does not leave its scope until
    // ran is set.
    queue.post([&] {
      on_main = platform::qt::on_main_thread();
      label_in_step = widget<QLabel>(main_dialog, 1039)->text().toStdString();
      ran = true;
    });
  });
  worker.join();
  // No events have been handled since the worker began, so the step is still waiting. Joining
  // first also shows that neither flush_dialog nor post waits for the main thread.
  EXPECT_FALSE(ran);
  while (!ran) QApplication::processEvents();
  EXPECT_TRUE(on_main);
  EXPECT_EQ(label_in_step, "Ready");
}

}  // namespace
