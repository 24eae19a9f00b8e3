#include "platform/qt/map_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/bitmap_image.h"
#include "resources/bitmaps.h"

namespace platform::qt {

namespace {

// On the main thread at once, else queued behind everything posted before.
void on_main(std::function<void()> fn) {
  if (on_main_thread()) {
    fn();
  } else {
    post_to_main(std::move(fn));
  }
}

int kit_button(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kMouseLeft;
    case Qt::RightButton:
      return kMouseRight;
    case Qt::MiddleButton:
      return kMouseMiddle;
    default:
      return 0;
  }
}

// 0 for a key the kit does not report.
int kit_key(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    default:
      break;
  }
  // Other keys are judged by the text they produce, so letters keep their case: "a" gives 97 and
  // "A" gives 65. Shift alone produces no text and gives 0.
  const QString text = event.text();
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c;
  return 0;
}

}  // namespace

class MapWidget final : public QWidget {
 public:
  explicit MapWidget(QtMapWindow& owner) : owner_(owner) {
    // Qt does not clear the background of an opaque widget, so on_paint has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override { owner_.on_paint(*this); }
  void resizeEvent(QResizeEvent*) override { owner_.on_resize(width(), height()); }
  void mousePressEvent(QMouseEvent* e) override { mouse(*e, kMouseDown); }
  void mouseReleaseEvent(QMouseEvent* e) override { mouse(*e, kMouseUp); }
  void mouseMoveEvent(QMouseEvent* e) override {
    // One report for each held button: with left and right down, a single move calls on_mouse
    // twice at the same point.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (e->buttons() & b) {
        const QPoint p = e->position().toPoint();
        owner_.on_mouse(kit_button(b), kMouseMove, p.x(), p.y());
      }
    }
  }
  void keyPressEvent(QKeyEvent* e) override {
    const int key = kit_key(*e);
    if (key != 0) owner_.on_key(key);
  }
  void closeEvent(QCloseEvent* e) override {
    // The kit destroys the window itself and ends the loop with its own code.
    e->ignore();
    owner_.on_close();
  }

 private:
  void mouse(const QMouseEvent& e, int event) {
    const int button = kit_button(e.button());
    if (button == 0) return;
    const QPoint p = e.position().toPoint();
    owner_.on_mouse(button, event, p.x(), p.y());
  }

  QtMapWindow& owner_;
};

QtMapWindow::QtMapWindow() = default;

QtMapWindow::~QtMapWindow() {
  if (on_main_thread()) destroy_widget();
}

void QtMapWindow::init_display_mode(int) {}  // the canvas is always single-buffered RGB

void QtMapWindow::init_position(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  client_width_ = width;
  client_height_ = height;
}

bool QtMapWindow::init_window(std::string_view title) {
  const std::string text(title);
  run_on_main([this, text] {
    ensure_application();
    destroy_widget();
    {
      std::lock_guard lock(dc_mutex_);
      canvas_ = {};
      resize_canvas(canvas_, client_width_, client_height_);
    }
    widget_ = new MapWidget(*this);
    handle_ = reinterpret_cast<std::uintptr_t>(widget_);
    widget_->setWindowTitle(QString::fromStdString(text));
    widget_->move(x_, y_);
    widget_->resize(client_width_, client_height_);
    // The main dialog, shown first, keeps the focus.
    widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    widget_->show();
  });
  return true;
}

std::uintptr_t QtMapWindow::handle() const {
  return reinterpret_cast<std::uintptr_t>(widget_);
}

QWidget* QtMapWindow::widget() const {
  return widget_;
}

void QtMapWindow::set_title(std::string_view title) {
  on_main([this, text = std::string(title)] {
    if (widget_ != nullptr) widget_->setWindowTitle(QString::fromStdString(text));
  });
}

void QtMapWindow::set_icon(std::string_view resource_name) {
  const resources::Bitmap* icon = resources::find_icon(resource_name);
  if (icon == nullptr) return;
  on_main([this, icon] {
    const QIcon qicon(QPixmap::fromImage(bitmap_image(*icon)));
    // The dialogs share the program's icon, as the window class gave it on Windows.
    QApplication::setWindowIcon(qicon);
    if (widget_ != nullptr) widget_->setWindowIcon(qicon);
  });
}

int QtMapWindow::run_message_loop() {
  ensure_application();
  return QApplication::exec();
}

void QtMapWindow::quit() {
  on_main([this] { destroy_widget(); });
  if (exit_hook_) {
    exit_hook_(0);
    return;
  }
  // _Exit does not flush the C streams, so buffered output would be lost without this.
  std::fflush(nullptr);
  std::_Exit(0);
}

void QtMapWindow::set_exit_hook(ExitHook hook) {
  exit_hook_ = std::move(hook);
}

void QtMapWindow::invalidate() {
  // Set before the update is requested, so that the paint it causes finds the flag. Qt merges
  // waiting updates, so several calls can end in one run of the display routine.
  display_pending_ = true;
  on_main([this] {
    if (widget_ != nullptr) widget_->update();
  });
}

Canvas& QtMapWindow::get_dc() {
  // The lock stays held after the return, so each get_dc needs a release_dc on the same thread and
  // calls must not be nested. Resizing under it gives the painter a canvas of the latest client
  // size.
  dc_mutex_.lock();
  resize_canvas(canvas_, client_width_, client_height_);
  return canvas_;
}

void QtMapWindow::release_dc() {
  dc_mutex_.unlock();
  // A paint shows the canvas once its display routine has returned.
  if (on_main_thread() && in_paint_) return;
  present_pending_ = true;
  on_main([this] {
    if (widget_ != nullptr) widget_->update();
  });
}

void QtMapWindow::bring_to_top() {
  on_main([this] {
    if (widget_ != nullptr) widget_->raise();
  });
}

void QtMapWindow::set_outer_geometry(int x, int y, int width, int height) {
  on_main([this, x, y, width, height] {
    if (widget_ == nullptr) return;
    // The caller's size includes the frame, while resize takes it without. If 816 x 639 surrounds
    // a client of 800 x 600, the frame adds 16 x 39, so a request for 1000 x 700 gives a client of
    // 984 x 661.
    const QSize frame = widget_->frameGeometry().size() - widget_->size();
    widget_->move(x, y);
    widget_->resize(std::max(width - frame.width(), 0), std::max(height - frame.height(), 0));
  });
}

void QtMapWindow::show_without_activating() {
  on_main([this] {
    if (widget_ == nullptr) return;
    // No minimise and restore, which brings a window forward elsewhere: an X window
    // manager may act on the minimise after the restore and leave the window iconic.
    widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->show();
    widget_->raise();
  });
}

ClientSize QtMapWindow::client_size() const {
  return {client_width_, client_height_};
}

void QtMapWindow::destroy_widget() {
  if (widget_ == nullptr) return;
  MapWidget* widget = widget_;
  // Cleared first, so that a repeated call does nothing. The deletion is deferred because the call
  // can come from the widget's own close or key event.
  widget_ = nullptr;
  handle_ = 0;
  widget->hide();
  widget->deleteLater();
}

void QtMapWindow::on_paint(QWidget& widget) {
  // A paint asked by the window system or by invalidate runs the display routine; one
  // that only shows a released device context does not.
  const bool display = display_pending_.exchange(false) || !present_pending_.load();
  // With only a release pending, display is false and the canvas is just copied. With an
  // invalidate pending, or neither flag set because the window system asked, it is true.
  present_pending_ = false;
  std::unique_lock lock(dc_mutex_, std::try_to_lock);
  if (!lock.owns_lock()) {
    // Another thread is painting. Waiting for it could deadlock (it may be waiting for
    // this thread), so the paint is left to the release of its device context.
    if (display) display_pending_ = true;
    return;
  }
  if (display && routines_.display) {
    // The routine may call get_dc, which takes this same non-recursive mutex, so it has to be
    // free. in_paint_ keeps release_dc from asking for a further paint.
    lock.unlock();
    in_paint_ = true;
    routines_.display();
    in_paint_ = false;
    if (!lock.try_lock()) return;  // taken meanwhile; its release shows the canvas
  }
  QImage image(canvas_.width, canvas_.height, QImage::Format_RGB32);
  for (int y = 0; y < canvas_.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const Pixel* src = canvas_.pixels.data() + static_cast<std::size_t>(y) * canvas_.width;
    // Format_RGB32 expects 0xFF in the top byte: a pixel 0x00123456 becomes 0xFF123456.
    for (int x = 0; x < canvas_.width; ++x) row[x] = 0xFF000000u | src[x];
  }
  lock.unlock();
  QPainter painter(&widget);
  painter.fillRect(widget.rect(), Qt::black);
  painter.drawImage(0, 0, image);
}

void QtMapWindow::on_resize(int width, int height) {
  // Stored before the reshape routine runs, so that client_size and get_dc already use the new
  // size inside it.
  client_width_ = width;
  client_height_ = height;
  dispatch_reshape(routines_, width, height);
  invalidate();
}

void QtMapWindow::on_mouse(int button, int event, int x, int y) {
  if (dispatch_mouse(routines_, {event, x, y, 0, button})) invalidate();
}

void QtMapWindow::on_key(int key) {
  if (deliver_key(routines_, key, [this] { quit(); })) invalidate();
}

void QtMapWindow::on_close() {
  // The loop ends with 1, which run_message_loop returns.
  destroy_widget();
  QCoreApplication::exit(1);
}

}  // namespace platform::qt
