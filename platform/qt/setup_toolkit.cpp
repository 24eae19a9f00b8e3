#include "platform/qt/setup_toolkit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/application.h"

namespace platform::qt {

namespace {

using resources::ControlKind;

QString qt_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Escape and the close box must not close the dialog: the program decides, after it
// has seen the cancel identifier.
class SetupDialog final : public QDialog {
 public:
  explicit SetupDialog(std::function<void(int)> press) : press_(std::move(press)) {}
  void reject() override { press_(kCancelButton); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    press_(kCancelButton);
  }

 private:
  std::function<void(int)> press_;
};

// Dialog units are a quarter of the font's average character width across and an
// eighth of its height down.
struct DialogUnits {
  double x = 1.5, y = 1.625;
  QRect rect(int left, int top, int width, int height) const {
    return QRect(qRound(left * x), qRound(top * y), qRound(width * x), qRound(height * y));
  }
};

void put_text(QWidget& widget, std::string_view text) {
  QString value = qt_text(text);
  if (auto* edit = qobject_cast<QTextEdit*>(&widget)) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const Qt::Alignment alignment = edit->alignment();
    edit->setPlainText(value);
    // A new text block takes the default alignment; select all so every line keeps it.
    edit->selectAll();
    edit->setAlignment(alignment);
    edit->moveCursor(QTextCursor::Start);
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(value);
  } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    line->setText(value);
  } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    button->setText(value);
  }
}

QWidget* make_control(const resources::ControlTemplate& control, QDialog& dialog,
                      const std::function<void(int)>& press) {
  const bool centred = (control.flags & resources::kCentred) != 0;
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button: {
      auto* button = new QPushButton(qt_text(control.text), &dialog);
      button->setDefault(control.kind == ControlKind::default_push_button);
      const int id = control.id;
      QObject::connect(button, &QPushButton::clicked, [press, id] { press(id); });
      widget = button;
      break;
    }
    case ControlKind::edit:
      if (control.flags & resources::kMultiLine) {
        auto* edit = new QTextEdit(&dialog);
        edit->setReadOnly((control.flags & resources::kReadOnly) != 0);
        edit->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
        widget = edit;
      } else {
        auto* line = new QLineEdit(&dialog);
        line->setReadOnly((control.flags & resources::kReadOnly) != 0);
        if (centred) line->setAlignment(Qt::AlignHCenter);
        widget = line;
      }
      put_text(*widget, control.text);
      break;
    default: {
      // The setup dialogs hold labels besides buttons and edits; anything else shows
      // its text.
      auto* label = new QLabel(qt_text(control.text), &dialog);
      label->setWordWrap(true);
      label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      widget = label;
      break;
    }
  }
  if (control.flags & resources::kDisabled) widget->setEnabled(false);
  if (control.flags & resources::kHidden) widget->hide();
  return widget;
}

}  // namespace

struct QtSetupToolkit::Widgets {
  std::unique_ptr<QWidget> root;
  std::unique_ptr<QDialog> dialog;
  std::vector<std::pair<int, QWidget*>> controls;
};

QtSetupToolkit::QtSetupToolkit(resources::Program program, MessageBoxes& boxes)
    : SetupToolkit(boxes), program_(program), widgets_(std::make_unique<Widgets>()) {}

QtSetupToolkit::~QtSetupToolkit() = default;

void QtSetupToolkit::winitialise() {
  ensure_application();
}

void QtSetupToolkit::windowopen2(int flags) {
  widgets_->root = std::make_unique<QWidget>();
  if ((flags & kRootWindowHidden) == 0) widgets_->root->show();
}

bool QtSetupToolkit::wdialogload(int dialog_id) {
  const resources::DialogTemplate* source = resources::find_dialog_template(program_, dialog_id);
  if (source == nullptr) return false;
  widgets_->controls.clear();
  auto press = [this](int id) { pressed_.push_back(id); };
  auto dialog = std::make_unique<SetupDialog>(press);
  dialog->setWindowTitle(qt_text(source->caption));
  QFont font(qt_text(source->font_name), source->font_size);
  dialog->setFont(font);
  const QFontMetrics metrics(dialog->font());
  DialogUnits units;
  units.x = metrics.averageCharWidth() / 4.0;
  units.y = metrics.height() / 8.0;
  dialog->setFixedSize(units.rect(0, 0, source->width, source->height).size());
  for (const auto& control : source->controls) {
    QWidget* widget = make_control(control, *dialog, press);
    widget->setGeometry(units.rect(control.x, control.y, control.width, control.height));
    widget->setObjectName(QStringLiteral("control_%1").arg(control.id));
    widgets_->controls.emplace_back(control.id, widget);
  }
  widgets_->dialog = std::move(dialog);
  return true;
}

void QtSetupToolkit::wdialogshow(int x, int y, int /*initial_field*/, int /*type*/) {
  // Every show is modeless here: wmessage is the only wait.
  QDialog* dialog = widgets_->dialog.get();
  if (dialog == nullptr) return;
  QPoint position(x, y);
  if (x == kDialogCentred || y == kDialogCentred) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QPoint centre = area.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
    if (x == kDialogCentred) position.setX(centre.x());
    if (y == kDialogCentred) position.setY(centre.y());
  }
  dialog->move(position);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

// One dialog only, so there is nothing to select.
void QtSetupToolkit::wdialogselect(int /*dialog_id*/) {}

void QtSetupToolkit::wdialogputstring(int control_id, std::string_view text) {
  for (const auto& [id, widget] : widgets_->controls) {
    if (id == control_id) put_text(*widget, text);
  }
  // The label doubles as a progress line while a command blocks the loop.
  if (widgets_->dialog) QApplication::processEvents();
}

void QtSetupToolkit::wmessage(int& type, MessageRecord& record) {
  while (pressed_.empty()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  type = kMessagePushButton;
  record.value1 = pressed_.front();
  pressed_.pop_front();
}

void QtSetupToolkit::windowclose() {
  widgets_->controls.clear();
  widgets_->dialog.reset();
  widgets_->root.reset();
}

QDialog* QtSetupToolkit::dialog() const {
  return widgets_->dialog.get();
}

QWidget* QtSetupToolkit::root_window() const {
  return widgets_->root.get();
}

}  // namespace platform::qt
