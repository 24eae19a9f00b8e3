#include "platform/qt/message_boxes.h"

#include <QMessageBox>
#include <QString>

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
    box.exec();
    if (request.buttons == Buttons::yes_no) {
      answer = box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::yes : Answer::no;
    }
  });
  return answer;
}

}  // namespace platform::qt
