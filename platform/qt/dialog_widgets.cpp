#include "platform/qt/dialog_widgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>

#include "platform/qt/bitmap_image.h"

namespace platform::qt {

using resources::ControlKind;

namespace {

// Refuses typed characters other than 0 to 9 but, unlike a pattern over the whole text,
// lets the user delete from a text the program put in ("All" in a digits-only edit).
class DigitsOnlyValidator final : public QValidator {
 public:
  // The edit is the validator's parent and deletes it, since setValidator takes no ownership.
  explicit DigitsOnlyValidator(QLineEdit* edit) : QValidator(edit), last_(edit->text()) {
    // The edit holds the changed text already while validating; keep the one before.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  }

  // The program's text is shown as it is. It must also validate: the edit stops
  // refusing input after a text that did not, until one edit of the user's passes.
  void take_program_text(const QString& text) { last_ = text; }

  // Strips the start and the end that the old and new text share and tests only what lies between.
  // "All" cut to "Al" leaves nothing to test and passes; "Al" changed to "A7l" shares one
  // character on each side, so only the 7 is tested.
  State validate(QString& input, int&) const override {
    const QString& old = last_;
    qsizetype prefix = 0;
    while (prefix < input.size() && prefix < old.size() && input[prefix] == old[prefix]) ++prefix;
    qsizetype suffix = 0;
    // Taking off prefix keeps a character from being counted at both ends: from "11" to "111" the
    // prefix is 2 and the suffix 0, so the added 1 is still tested.
    while (suffix < input.size() - prefix && suffix < old.size() - prefix &&
           input[input.size() - 1 - suffix] == old[old.size() - 1 - suffix]) {
      ++suffix;
    }
    for (qsizetype k = prefix; k < input.size() - suffix; ++k) {
      if (input[k] < u'0' || input[k] > u'9') return Invalid;
    }
    return Acceptable;
  }

 private:
  // The text before the change being validated. textChanged is emitted for setText too, so a text
  // put in by the program becomes the next base for comparison.
  QString last_;
};

// The closed box keeps the template's width; the open list is as wide as its longest
// item: the templates' widths were made for a narrower font.
class DropDownList final : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    QAbstractItemView* list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    QComboBox::showPopup();
  }
};

Qt::Alignment text_alignment(unsigned flags) {
  // Right alignment wins when both flags are set. Only the horizontal part is given; callers add
  // the vertical one.
  if (flags & resources::kRightAligned) return Qt::AlignRight;
  if (flags & resources::kCentred) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

QWidget* make_widget(const ControlState& state, QWidget* parent) {
  const unsigned flags = state.source->flags;
  const QString text = QString::fromStdString(state.text);
  switch (state.kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
      return new QPushButton(text, parent);
    case ControlKind::check_box:
      return new QCheckBox(text, parent);
    case ControlKind::radio_button: {
      // The model keeps the group exclusive; Qt's own exclusivity would refuse a
      // program's untick of the checked button.
      auto* radio = new QRadioButton(text, parent);
      radio->setAutoExclusive(false);
      return radio;
    }
    case ControlKind::edit: {
      if (flags & resources::kMultiLine) {
        auto* edit = new QTextEdit(parent);
        edit->setReadOnly(flags & resources::kReadOnly);
        edit->setAcceptRichText(false);
        return edit;
      }
      auto* edit = new QLineEdit(parent);
      edit->setReadOnly(flags & resources::kReadOnly);
      edit->setAlignment(text_alignment(flags) | Qt::AlignVCenter);
      if (flags & resources::kDigitsOnly) edit->setValidator(new DigitsOnlyValidator(edit));
      return edit;
    }
    case ControlKind::label: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(text_alignment(flags) | Qt::AlignTop);
      label->setWordWrap(flags & resources::kMultiLine);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::group_box:
      return new QGroupBox(text, parent);
    case ControlKind::drop_down_list: {
      auto* combo = new DropDownList(parent);
      for (const auto& item : state.items) combo->addItem(QString::fromStdString(item));
      combo->setMaxVisibleItems(static_cast<int>(state.items.size()));
      return combo;
    }
    case ControlKind::progress_bar: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      return bar;
    }
    case ControlKind::picture: {
      auto* picture = new QLabel(parent);
      if (const resources::Bitmap* bitmap = resources::find_bitmap(state.source->bitmap)) {
        picture->setPixmap(QPixmap::fromImage(bitmap_image(*bitmap)));
      }
      return picture;
    }
    case ControlKind::frame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return frame;
    }
  }
  return new QWidget(parent);
}

}  // namespace

QWidget* create_control_widget(const ControlState& state, const DialogUnits& units, QStyle* style,
                               QWidget* parent) {
  const resources::ControlTemplate& t = *state.source;
  QWidget* widget = make_widget(state, parent);
  // setStyle takes no ownership, so the style must outlive the widget.
  if (style != nullptr) widget->setStyle(style);  // before the size hint below
  QRect rect = to_pixels(units, t.x, t.y, t.width, t.height);
  if (t.kind == ControlKind::drop_down_list) {
    // The template's height includes the opened list.
    rect.setHeight(widget->sizeHint().height());
  } else if (t.kind == ControlKind::picture) {
    if (const resources::Bitmap* bitmap = resources::find_bitmap(t.bitmap)) {
      rect.setSize(QSize(bitmap->width, bitmap->height));
    }
  }
  widget->setGeometry(rect);
  if (t.kind == ControlKind::push_button || t.kind == ControlKind::default_push_button) {
    widget->setMinimumSize(0, 0);
  }
  // Comes last because make_widget leaves edits without their text and lists without their
  // selection.
  push_control_state(widget, state);
  return widget;
}

void push_control_state(QWidget* widget, const ControlState& state) {
  // The layer listens to the user's changes only; this one would report the program's.
  const QSignalBlocker blocker(qobject_cast<QTextEdit*>(widget));
  const QString text = QString::fromStdString(state.text);
  switch (state.kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
    case ControlKind::check_box:
    case ControlKind::radio_button: {
      auto* button = static_cast<QAbstractButton*>(widget);
      button->setText(text);
      if (state.kind == ControlKind::check_box || state.kind == ControlKind::radio_button) {
        button->setCheckable(true);
        button->setChecked(state.checked);
      }
      break;
    }
    case ControlKind::edit:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (line->text() != text) {
          if (auto* digits =
                  dynamic_cast<DigitsOnlyValidator*>(const_cast<QValidator*>(line->validator()))) {
            digits->take_program_text(text);
          }
          line->setText(text);
          // A number longer than a narrow edit shows its first digits, not its last.
          line->setCursorPosition(0);
        }
      } else if (auto* area = qobject_cast<QTextEdit*>(widget)) {
        if (area->toPlainText() != text) {
          area->setPlainText(text);
          if (state.source->flags & resources::kCentred) {
            QTextCursor cursor(area->document());
            cursor.select(QTextCursor::Document);
            QTextBlockFormat format;
            format.setAlignment(Qt::AlignHCenter);
            cursor.mergeBlockFormat(format);
          }
        }
      }
      break;
    case ControlKind::label:
      static_cast<QLabel*>(widget)->setText(text);
      break;
    case ControlKind::group_box:
      static_cast<QGroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::drop_down_list:
      static_cast<QComboBox*>(widget)->setCurrentIndex(state.selection - 1);
      break;
    case ControlKind::progress_bar: {
      auto* bar = static_cast<QProgressBar*>(widget);
      // An empty range would turn Qt's bar into a busy indicator; show it empty instead.
      if (state.progress_max <= state.progress_min) {
        bar->setRange(0, 1);
        bar->setValue(0);
      } else {
        bar->setRange(state.progress_min, state.progress_max);
        bar->setValue(std::clamp(state.progress_pos, state.progress_min, state.progress_max));
      }
      break;
    }
    case ControlKind::picture:
    case ControlKind::frame:
      break;
  }
  widget->setEnabled(state.enabled);
  widget->setVisible(state.visible);
}

}  // namespace platform::qt
