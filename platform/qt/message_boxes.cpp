#include "platform/qt/message_boxes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QStyle>

#include "platform/qt/application.h"

namespace platform::qt {

namespace {

QMessageBox::Icon qt_icon(Icon icon) {
  switch (icon) {
    case Icon::error:
      return QMessageBox::Critical;
    case Icon::exclamation:
      return QMessageBox::Warning;
    case Icon::information:
      return QMessageBox::Information;
    case Icon::none:
      break;
  }
  return QMessageBox::NoIcon;
}

// Line ends of the texts are CR LF; the label shows a CR as a character of its own.
QString qt_text(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

// The window manager draws the caption in a bold title font beside the window's icon
// and its buttons, while the box takes its width from its text: a caption longer than a
// short text was cut. The spacer makes the box wide enough for both.
void make_room_for_caption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont title = box.font();
  title.setBold(true);
  const int text = QFontMetrics(title).horizontalAdvance(box.windowTitle());
  const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  // A tenth more for a larger title font, and five title-bar squares for the icon,
  // the three buttons and the frame.
  const int width = text + text / 10 + 5 * bar;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

Answer QtMessageBoxes::show(const MessageBoxRequest& request) {
  Answer answer = request.buttons == Buttons::yes_no ? Answer::no : Answer::ok;
  run_on_main([&] {
    ensure_application();
    QMessageBox box(qt_icon(request.icon), qt_text(request.caption), qt_text(request.text));
    // A text with "<" in it is still plain text.
    box.setTextFormat(Qt::PlainText);
    if (request.buttons == Buttons::yes_no) {
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(request.default_button == 2 ? QMessageBox::No : QMessageBox::Yes);
      // A Yes/No box has no cancel; closing it counts as No.
      box.setEscapeButton(QMessageBox::No);
    } else {
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
    }
    make_room_for_caption(box);
    box.exec();
    if (request.buttons == Buttons::yes_no) {
      answer = box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::yes : Answer::no;
    }
  });
  return answer;
}

}  // namespace platform::qt
