#include "platform/qt/setup_toolkit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/qt_dialog_layer.h"

namespace platform::qt {

namespace {

// Dialog callbacks carry no context, so each loaded dialog is routed to the queue of
// its toolkit here. Main thread only, like every callback of the layer.
std::vector<std::pair<const Dialog*, std::deque<int>*>>& button_routes() {
  static std::vector<std::pair<const Dialog*, std::deque<int>*>> routes;
  return routes;
}

void route_button(Dialog& dialog, int control_id, int kind) {
  if (kind != kKindClick) return;
  for (const auto& [routed, queue] : button_routes()) {
    if (routed == &dialog) queue->push_back(control_id);
  }
}

void drop_route(const Dialog* dialog) {
  auto& routes = button_routes();
  std::erase_if(routes, [dialog](const auto& route) { return route.first == dialog; });
}

}  // namespace

struct QtSetupToolkit::State {
  std::optional<QtDialogLayer> layer;
  Dialog* dialog = nullptr;
  std::unique_ptr<QWidget> root;
};

QtSetupToolkit::QtSetupToolkit(resources::Program program, MessageBoxes& boxes)
    : SetupToolkit(boxes), program_(program), state_(std::make_unique<State>()) {}

QtSetupToolkit::~QtSetupToolkit() {
  windowclose();
}

void QtSetupToolkit::winitialise() {
  if (!state_->layer) state_->layer.emplace(program_);
}

void QtSetupToolkit::windowopen2(int flags) {
  state_->root = std::make_unique<QWidget>();
  if ((flags & kRootWindowHidden) == 0) state_->root->show();
}

bool QtSetupToolkit::wdialogload(int dialog_id) {
  winitialise();
  Dialog* dialog = state_->layer->init_dialog(dialog_id);
  if (dialog == nullptr) return false;
  if (state_->dialog != nullptr) drop_route(state_->dialog);
  state_->dialog = dialog;
  button_routes().emplace_back(dialog, &pressed_);
  // A push button without a callback would close the dialog by itself; here the
  // program decides.
  for (const auto& control : resources::find_dialog_template(program_, dialog_id)->controls) {
    if (control.kind == resources::ControlKind::push_button ||
        control.kind == resources::ControlKind::default_push_button) {
      state_->layer->set_callback(*dialog, control.id, route_button);
    }
  }
  return true;
}

void QtSetupToolkit::wdialogshow(int x, int y, int /*initial_field*/, int /*type*/) {
  // Every show is modeless here: wmessage is the only wait.
  if (state_->dialog == nullptr) return;
  state_->layer->show_modeless(*state_->dialog);
  QDialog* window = dialog();
  if (window == nullptr) return;
  QPoint position(x, y);
  if (x == kDialogCentred || y == kDialogCentred) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QPoint centre = area.center() - QPoint(window->width() / 2, window->height() / 2);
    if (x == kDialogCentred) position.setX(centre.x());
    if (y == kDialogCentred) position.setY(centre.y());
  }
  window->move(position);
  window->raise();
  window->activateWindow();
}

// One dialog only, so there is nothing to select.
void QtSetupToolkit::wdialogselect(int /*dialog_id*/) {}

void QtSetupToolkit::wdialogputstring(int control_id, std::string_view text) {
  if (state_->dialog == nullptr) return;
  // Edit controls break lines at CR LF; Qt's at LF alone.
  std::string shown(text);
  for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at)) {
    shown.erase(at, 1);
  }
  state_->layer->set_text(*state_->dialog, control_id, shown);
  // The label doubles as a progress line while a command blocks the loop.
  QApplication::processEvents();
}

void QtSetupToolkit::wmessage(int& type, MessageRecord& record) {
  while (pressed_.empty()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  type = kMessagePushButton;
  record.value1 = pressed_.front();
  pressed_.pop_front();
}

void QtSetupToolkit::windowclose() {
  if (state_->dialog != nullptr) {
    drop_route(state_->dialog);
    state_->layer->free_dialog(*state_->dialog);
    state_->dialog = nullptr;
  }
  state_->root.reset();
}

QDialog* QtSetupToolkit::dialog() const {
  return state_->dialog != nullptr ? state_->layer->window(*state_->dialog) : nullptr;
}

QWidget* QtSetupToolkit::widget(int control_id) const {
  return state_->dialog != nullptr ? state_->layer->widget(*state_->dialog, control_id) : nullptr;
}

QWidget* QtSetupToolkit::root_window() const {
  return state_->root.get();
}

}  // namespace platform::qt
