// Writes each dialog of the three programs, as the Qt layer builds it, to a PNG file
// in the folder given as the first argument (default: the current folder), together
// with the bitmaps and the icon enlarged, a sample of the Map window's canvas, and with a second
// picture of every dialog where the hidden controls are shown and every control is outlined, to
// spot overlaps and clipped texts.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/qt/application.h"
#include "platform/qt/bitmap_image.h"
#include "platform/qt/qt_dialog_layer.h"
#include "resources/bitmaps.h"

namespace {

// Reports each picture on standard output and returns the result, so a failed one is counted
// without stopping the rest.
bool save(const QImage& image, const QString& path) {
  const bool ok = image.save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

// Values like those the programs put in at start-up, to see that they fit.
void fill_sample_values(platform::qt::QtDialogLayer& layer, resources::Program program,
                        platform::Dialog& d) {
  // The install dialog gets this one text; the uninstall dialog keeps what its template gave it.
  if (program == resources::Program::install) {
    layer.set_text(d, 1006,
                   "Install Information: The files will be copied to a \"Brelm\" subfolder of "
                   "your default Program Files folder and a \"My Brelm Vesk Files\" folder "
                   "containing sample parameter files and result files will be created in your "
                   "My Documents folder.");
    return;
  }
  if (program != resources::Program::viewer) return;
  struct Text {
    int id;
    const char* text;
  };
  struct Item {
    int id, item;
  };
  // main renders the viewer dialogs 101 and 105 only, so the else branch below serves 105.
  if (d.resource_id == 101) {
    for (auto [id, item] : {Item{1032, 3}, Item{1033, 7}, Item{1034, 5}}) {
      layer.set_integer(d, id, item);
    }
    for (auto [id, text] : {Text{1015, "-0.5"},
                            Text{1017, "0.5"},
                            Text{1016, "-0.5"},
                            Text{1018, "0.5"},
                            Text{1019, "999"},
                            Text{1020, "0.00E+00"},
                            Text{1021, "1.00E-01"},
                            Text{1022, "0.00E+00"},
                            Text{1023, "0.00E+00"},
                            Text{1024, "-1.234567E-03"},
                            Text{1026, "1.0"},
                            Text{1028, "/home/user/My Brelm Vesk Files/hexagonal_modeb.dat"},
                            Text{1043, "hexagonal.txt"},
                            Text{1050, "Mode"},
                            Text{1044, "c6v.txt"},
                            Text{1045, "1"},
                            Text{1046, "1.4412345678901+i 1.2345678E-09"},
                            Text{1047, "1.5500"},
                            Text{1048, "10"},
                            Text{1049, "12"},
                            Text{1052, "0.5000"},
                            Text{1039, "Cylinder (001,01) [n=n_silica(lambda)]"}}) {
      layer.set_text(d, id, text);
    }
    // A range of 1 to 10 with position 6 draws the bar partly filled, so both its filled and its
    // empty part can be judged.
    layer.set_integer(d, 1038, 1, platform::kIndexProgressMin);
    layer.set_integer(d, 1038, 10, platform::kIndexProgressMax);
    layer.set_integer(d, 1038, 6, platform::kIndexProgressPos);
    layer.set_logical(d, 1041, true);
    layer.set_logical(d, 1072, true);
  } else {
    for (auto [id, item] :
         {Item{1054, 4}, Item{1074, 2}, Item{1099, 1}, Item{1086, 3}, Item{1087, 5}}) {
      layer.set_integer(d, id, item);
    }
    for (auto [id, text] :
         {Text{1056, "100"}, Text{1059, "1"}, Text{1057, "1"}, Text{1060, "1.234567E-04"},
          Text{1063, "100"}, Text{1066, "3.5"}, Text{1064, "1.234567E+01 dB/m"},
          Text{1065, "2.345678E-09"}, Text{1085, "1.234567E+01 \u00b5m^2"}, Text{1101, "All"},
          Text{1102, "30"}}) {
      layer.set_text(d, id, text);
    }
    layer.set_logical(d, 1068, true);
  }
}

void render_program(resources::Program program, const char* name, std::initializer_list<int> ids,
                    const QDir& out, bool& ok) {
  // One layer serves all dialogs of a program, and it outlives every window grabbed below.
  platform::qt::QtDialogLayer layer(program);
  for (int id : ids) {
    platform::Dialog* dialog = layer.init_dialog(id);
    // The null test must come first, since show_modeless takes the dialog by reference. A dialog
    // that fails marks the run as failed, and the loop goes on with the next id.
    if (dialog == nullptr || !layer.show_modeless(*dialog)) {
      ok = false;
      continue;
    }
    fill_sample_values(layer, program, *dialog);
    QDialog* window = layer.window(*dialog);
    // Lets Qt handle the events that showing and filling have queued, so that the grab sees the
    // finished layout.
    QApplication::processEvents();
    const QString base = QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(id);
    // The &= does not short-circuit: save runs even when ok is already false, so later pictures
    // are still written.
    ok &= save(window->grab().toImage(), out.filePath(base + QStringLiteral(".png")));
    // The outlined version: every control visible, its rectangle drawn in red.
    const auto& controls = resources::find_dialog_template(program, id)->controls;
    // The index k is the control's place in the template, the same one that widget_at takes. A
    // null result is passed over. This changes the live window, so the plain picture has to be
    // taken before it.
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (QWidget* w = layer.widget_at(*dialog, k)) w->setVisible(true);
    }
    // Controls just made visible need a second round of events before the next grab.
    QApplication::processEvents();
    QImage outlined = window->grab().toImage();
    QPainter painter(&outlined);
    // An alpha of 160 out of 255 lets the texts and borders under an outline show through.
    painter.setPen(QColor(255, 0, 0, 160));
    const qreal scale = outlined.devicePixelRatio();
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (QWidget* w = layer.widget_at(*dialog, k)) {
        const QRect g = w->geometry();
        // An outline one pixel wide covers one pixel more than the size it is given, hence the -
        // 1: at scale 1 a control at x = 10 and 20 wide is marked on columns 10 to 29.
        painter.drawRect(QRectF(g.x() / scale, g.y() / scale, (g.width() - 1) / scale,
                                (g.height() - 1) / scale));
      }
    }
    painter.end();
    ok &= save(outlined, out.filePath(base + QStringLiteral("-outlined.png")));
  }
}

// The fast transformation takes the nearest pixel without blending, so each source pixel becomes a
// sharp square of factor by factor pixels. A factor of 1 keeps the size.
QImage enlarged(const resources::Bitmap& bitmap, int factor) {
  const QImage image = platform::qt::bitmap_image(bitmap);
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A canvas painted with every operation the Map window uses: cell fills, a stretched
// picture, outlined and filled ellipses with pens of several widths, a polyline and a
// bitmap transfer.
QImage sample_canvas() {
  platform::Canvas c;
  // The 24 by 20 cells of 10 pixels filled below cover this size exactly.
  platform::resize_canvas(c, 240, 200);
  for (int i = 0; i < 24; ++i) {
    for (int j = 0; j < 20; ++j) {
      // i * 10 reaches 230 and j * 12 reaches 228, so each term stays within its own byte and the
      // three can be joined with |.
      const platform::ColorRef grey = platform::ColorRef((i * 10) | ((j * 12) << 8) | (90 << 16));
      platform::fill_rect(c, {i * 10, j * 10, i * 10 + 10, j * 10 + 10}, grey);
    }
  }
  platform::Picture small;
  // Dereferenced without a test, so bitmap 111 has to exist in the resources.
  const resources::Bitmap& b = *resources::find_bitmap(111);
  small.width = b.width;
  small.height = b.height;
  small.pixels = b.pixels;
  // The target is a fixed square of 44 by 44, whatever size the bitmap has.
  platform::stretch_picture(c, {10, 10, 54, 54}, small);
  // The pen width grows with the position: w = 2 gives an ellipse from x = 110 to 150, ten pixels
  // away from its neighbours.
  for (int w = 1; w <= 3; ++w) {
    c.pen = {0xFFFFFF, w};
    c.brush = {0, true};
    platform::draw_ellipse(c, {60 + 50 * (w - 1), 20, 100 + 50 * (w - 1), 60});
  }
  c.pen = {0x0000FF, 2};
  c.brush = {0x0000FF, false};
  platform::draw_ellipse(c, {70, 90, 130, 130});
  c.pen = {0x00FFFF, 2};
  // Six corners take seven points: the first is repeated at the end to close the line.
  const platform::Point hexagon[7] = {{180, 80},  {220, 100}, {220, 140}, {180, 160},
                                      {140, 140}, {140, 100}, {180, 80}};
  platform::draw_polyline(c, hexagon);
  // Rows are stored one after another, 64 pixels each. x * 4 runs from 0 to 252 and is shifted to
  // bits 16 to 23, so the ramp rises from left to right.
  std::vector<platform::Pixel> ramp(64 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) ramp[std::size_t(y) * 64 + x] = platform::Pixel(x * 4) << 16;
  platform::draw_bitmap(c, 10, 170, 64, 16, ramp);
  // Format_RGB32 ignores the top byte, so canvas pixels need no alpha value to come out opaque.
  QImage image(c.width, c.height, QImage::Format_RGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) image.setPixel(x, y, platform::pixel_at(c, x, y));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before ensure_application, because Qt picks its platform plugin when the
  // application object is created. With "offscreen" no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::qt::ensure_application(&argc, argv);
  // Read after ensure_application, which may take Qt's own options out of argv and so move the
  // folder to argv[1].
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  // Also creates missing parent folders. If that fails, the saves below fail too and turn ok
  // false.
  QDir().mkpath(out.path());
  bool ok = true;
  render_program(resources::Program::viewer, "viewer", {101, 105}, out, ok);
  render_program(resources::Program::install, "install", {101}, out, ok);
  render_program(resources::Program::uninstall, "uninstall", {101}, out, ok);
  // The resources are dereferenced directly, so these ids and the icon name must match what the
  // resource tables hold.
  ok &= save(enlarged(*resources::find_bitmap(111), 8), out.filePath("bitmap-111-x8.png"));
  ok &= save(enlarged(*resources::find_bitmap(112), 1), out.filePath("bitmap-112.png"));
  ok &= save(enlarged(*resources::find_icon("LUMORRA"), 4), out.filePath("icon-lumorra-x4.png"));
  // Twice the 240 by 200 canvas, so the proportions are kept.
  ok &= save(sample_canvas().scaled(480, 400), out.filePath("canvas-sample-x2.png"));
  // One failed dialog or picture is enough for exit code 1, even though the others were written.
  return ok ? 0 : 1;
}
