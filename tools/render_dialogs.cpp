// Writes each dialog of the three programs, as the Qt layer builds it, to a PNG file
// in the folder given as the first argument (default: the current folder), together
// with the bitmaps and the icon enlarged, and with a second picture of every dialog
// where the hidden controls are shown and every control is outlined, to spot overlaps
// and clipped texts.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "platform/qt/application.h"
#include "platform/qt/dialog_widgets.h"
#include "platform/qt/qt_dialog_layer.h"
#include "resources/bitmaps.h"

namespace {

bool save(const QImage& image, const QString& path) {
  const bool ok = image.save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

void render_program(resources::Program program, const char* name, std::initializer_list<int> ids,
                    const QDir& out, bool& ok) {
  platform::qt::QtDialogLayer layer(program);
  for (int id : ids) {
    platform::Dialog* dialog = layer.init_dialog(id);
    if (dialog == nullptr || !layer.show_modeless(*dialog)) {
      ok = false;
      continue;
    }
    QDialog* window = layer.window(*dialog);
    QApplication::processEvents();
    const QString base = QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(id);
    ok &= save(window->grab().toImage(), out.filePath(base + QStringLiteral(".png")));
    // The outlined version: every control visible, its rectangle drawn in red.
    const auto& controls = resources::find_dialog_template(program, id)->controls;
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (QWidget* w = layer.widget_at(*dialog, k)) w->setVisible(true);
    }
    QApplication::processEvents();
    QImage outlined = window->grab().toImage();
    QPainter painter(&outlined);
    painter.setPen(QColor(255, 0, 0, 160));
    const qreal scale = outlined.devicePixelRatio();
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (QWidget* w = layer.widget_at(*dialog, k)) {
        const QRect g = w->geometry();
        painter.drawRect(QRectF(g.x() / scale, g.y() / scale, (g.width() - 1) / scale,
                                (g.height() - 1) / scale));
      }
    }
    painter.end();
    ok &= save(outlined, out.filePath(base + QStringLiteral("-outlined.png")));
  }
}

QImage enlarged(const resources::Bitmap& bitmap, int factor) {
  const QImage image = platform::qt::bitmap_image(bitmap);
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::qt::ensure_application(&argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  QDir().mkpath(out.path());
  bool ok = true;
  render_program(resources::Program::viewer, "viewer", {101, 105}, out, ok);
  render_program(resources::Program::install, "install", {101}, out, ok);
  render_program(resources::Program::uninstall, "uninstall", {101}, out, ok);
  ok &= save(enlarged(*resources::find_bitmap(111), 8), out.filePath("bitmap-111-x8.png"));
  ok &= save(enlarged(*resources::find_bitmap(112), 1), out.filePath("bitmap-112.png"));
  ok &= save(enlarged(*resources::find_icon("LUMORRA"), 4), out.filePath("icon-lumorra-x4.png"));
  return ok ? 0 : 1;
}
