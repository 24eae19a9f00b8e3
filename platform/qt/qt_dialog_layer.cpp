/*
 * Runs dialogs described by templates as Qt windows, with their values in a locked model beside
 * the widgets. A set changes the model on the calling thread and marks the control dirty;
 * push_dirty copies the marked states out and writes them to the widgets on the main thread. User
 * actions go the other way: a signal updates the model, and clicks and list choices then reach the
 * program through run_callback. Records stay in the layer's list until it is destroyed, so closing
 * a dialog drops its window but keeps its values. init_dialog comes first, and show_modeless
 * builds the window.
 */
#include "platform/qt/qt_dialog_layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <algorithm>
#include <utility>

#include "platform/dialog_model.h"
#include "platform/qt/application.h"
#include "platform/qt/dialog_widgets.h"

namespace platform::qt {

using resources::ControlKind;

// The model's controls, dirty and widgets share one index, the position in the template. While the
// dialog is closed, window is null and widgets is empty, and the code tests that null to tell
// whether it is open.
struct QtDialogLayer::Record : Dialog {
  // Guards the model, the dirty marks and the callbacks: workers set values while the
  // main thread reads them and the user changes them.
  std::mutex mutex;
  DialogModel model;
  std::vector<bool> dirty;
  bool title_dirty = false;
  bool freed = false;

  // Main thread only.
  DialogUnits units;
  QPointer<QDialog> window;
  std::vector<QPointer<QWidget>> widgets;
  int callback_depth = 0;
  Record* owner = nullptr;
  std::vector<Record*> owned;

  DialogCallback callback_for(int control_id) {
    // The callback is looked up under the lock but called after its release, since a callback that
    // sets or gets a value takes the same mutex.
    std::lock_guard lock(mutex);
    return model.callbacks.find(control_id);
  }
};

namespace {

using Record = QtDialogLayer::Record;

void mark_dirty(Record& r, int pos) {
  // The caller holds the mutex, and a negative position marks nothing. Checking one radio button
  // clears its neighbours, so the whole group is marked: with first 3 and last 6, positions 3, 4
  // and 5.
  if (pos < 0) return;
  if (r.model.controls[pos].kind == ControlKind::radio_button) {
    const auto [first, last] = radio_group(r.model, pos);
    for (std::size_t k = first; k < last; ++k) r.dirty[k] = true;
  } else {
    r.dirty[pos] = true;
  }
}

// Copies what changed under the lock, then writes the widgets without it.
void push_dirty(Record& r) {
  // Writing a widget can fire its signal at once, and the text area's textChanged handler takes
  // this mutex, so holding it during the writes could deadlock.
  std::vector<std::pair<std::size_t, ControlState>> changed;
  QString title;
  bool title_changed = false;
  {
    std::lock_guard lock(r.mutex);
    for (std::size_t k = 0; k < r.dirty.size(); ++k) {
      if (!r.dirty[k]) continue;
      r.dirty[k] = false;
      changed.emplace_back(k, r.model.controls[k]);
    }
    title_changed = std::exchange(r.title_dirty, false);
    title = QString::fromStdString(r.model.title);
  }
  if (r.window == nullptr) return;
  for (auto& [pos, state] : changed) {
    if (QWidget* w = r.widgets[pos]) push_control_state(w, state);
  }
  if (title_changed) r.window->setWindowTitle(title);
}

// After a change on any thread: at once on the main thread, unless a callback of the
// dialog is running (then when it returns); from a worker, queued behind its earlier
// calls.
void request_push(const std::shared_ptr<Record>& r) {
  if (on_main_thread()) {
    if (r->callback_depth == 0) push_dirty(*r);
    return;
  }
  // The lambda shares ownership, so the record lives at least until the push has run. After two
  // quick sets from a worker the first push may carry both, and the second then finds no marks.
  post_to_main([r] { push_dirty(*r); });
}

void run_callback(Record& r, int control_id, int kind) {
  DialogCallback cb = r.callback_for(control_id);
  if (cb == nullptr) return;
  // Only the outermost callback pushes: when one callback starts another, the depth goes 1, 2, 1,
  // 0 and the push comes at 0. A callback that needs its widgets written earlier calls
  // flush_dialog.
  ++r.callback_depth;
  cb(r, control_id, kind);
  --r.callback_depth;
  if (r.callback_depth == 0) push_dirty(r);
}

// Owned dialogs close before their owner, as windows do; each gets its destroy notice.
void close_record(Record& r) {
  if (r.window == nullptr) return;
  // Each child removes itself from its owner's list, so walk a copy.
  const std::vector<Record*> owned = std::exchange(r.owned, {});
  // Qt deletes child windows with their parent and sends no notice of ours, so owned dialogs are
  // closed first. If A owns B and B owns C, the notices come from C, then B, then A.
  for (Record* child : owned) close_record(*child);
  if (r.owner != nullptr) {
    auto& siblings = r.owner->owned;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &r), siblings.end());
    r.owner = nullptr;
  }
  QDialog* window = r.window;
  // Cleared before the notice goes out, so a callback that closes the dialog again returns at the
  // first test, and late events of the old window are ignored.
  r.window = nullptr;
  r.widgets.clear();
  window->hide();
  // Later: the close may come from a signal of one of the window's own buttons.
  window->deleteLater();
  run_callback(r, r.resource_id, kKindDestroy);
}

bool is_push_button(ControlKind kind) {
  return kind == ControlKind::push_button || kind == ControlKind::default_push_button;
}

void user_click(Record& r, std::size_t pos) {
  const int id = r.model.controls[pos].id;
  ControlKind kind;
  {
    std::lock_guard lock(r.mutex);
    ControlState& c = r.model.controls[pos];
    kind = c.kind;
    if (!c.enabled) return;
    if (kind == ControlKind::check_box) {
      // Qt has toggled the box before it reports the click, so the model takes the widget's state.
      // The two then agree even if a set from a worker was still waiting to be pushed.
      auto* box = qobject_cast<QAbstractButton*>(r.widgets[pos].data());
      c.checked = box != nullptr ? box->isChecked() : !c.checked;
    } else {
      model_click(r.model, pos);
    }
    mark_dirty(r, static_cast<int>(pos));
  }
  push_dirty(r);
  // A push button without a callback of its own closes the dialog. With one, the callback decides,
  // and the dialog stays open until something closes it.
  if (is_push_button(kind) && r.callback_for(id) == nullptr) {
    close_record(r);
  } else {
    run_callback(r, id, kKindClick);
  }
}

// Escape and the close box press the hidden "CANCEL" 2.
void user_cancel(Record& r) {
  const int pos = find_control(r.model, 2);
  if (pos >= 0) {
    user_click(r, pos);
  } else {
    close_record(r);
  }
}

// Holds its record weakly: a closed window is deleted later and may outlive the layer.
class LayerWindow final : public QDialog {
 public:
  LayerWindow(std::weak_ptr<Record> record, QWidget* parent, Qt::WindowFlags flags)
      : QDialog(parent, flags), record_(std::move(record)) {}

  // QDialog sends both Escape and the close box to reject. The base version is not called, since
  // it would hide the window while the record still counts it as open.
  void reject() override {
    if (auto r = record_.lock(); r != nullptr && r->window == this) user_cancel(*r);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    if (auto r = record_.lock(); r != nullptr && r->window == this) {
      run_callback(*r, r->resource_id, kKindResize);
    }
  }

 private:
  std::weak_ptr<Record> record_;
};

Qt::WindowFlags window_flags(unsigned style) {
  Qt::WindowFlags flags = (style & resources::kToolWindow) ? Qt::Tool : Qt::Window;
  // CustomizeWindowHint switches off the default title-bar parts, so each button has to be asked
  // for: kSystemMenu without kMinimiseBox gives a close button and no minimise button.
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & resources::kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & resources::kMinimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

void connect_user_signals(Record& r, std::size_t pos, QWidget* widget) {
  Record* rp = &r;
  switch (r.model.controls[pos].kind) {
    case ControlKind::push_button:
    case ControlKind::default_push_button:
    case ControlKind::check_box:
    case ControlKind::radio_button:
      QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, widget,
                       [rp, pos] { user_click(*rp, pos); });
      break;
    case ControlKind::drop_down_list:
      // Chosen by the user, even the item already shown, as the list box reports it.
      QObject::connect(static_cast<QComboBox*>(widget), &QComboBox::activated, widget,
                       [rp, pos](int index) {
                         {
                           std::lock_guard lock(rp->mutex);
                           // Qt counts the items from 0 and the model from 1, so the first item is
                           // stored as 1.
                           rp->model.controls[pos].selection = index + 1;
                         }
                         run_callback(*rp, rp->model.controls[pos].id, kKindSelectionChange);
                       });
      break;
    case ControlKind::edit:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited fires for the user's edits only, while QTextEdit has just textChanged, which
        // programmed writes fire too. Neither handler marks the control dirty, as the widget
        // already shows the text.
        QObject::connect(line, &QLineEdit::textEdited, widget, [rp, pos](const QString& text) {
          std::lock_guard lock(rp->mutex);
          rp->model.controls[pos].text = text.toStdString();
        });
      } else if (auto* area = qobject_cast<QTextEdit*>(widget)) {
        QObject::connect(area, &QTextEdit::textChanged, widget, [rp, pos, area] {
          std::lock_guard lock(rp->mutex);
          rp->model.controls[pos].text = area->toPlainText().toStdString();
        });
      }
      break;
    default:
      break;
  }
}

// Builds the window from the model as it is now, so a closed dialog shown again keeps
// its values.
void build_window(const std::shared_ptr<Record>& record, QWidget* parent) {
  Record& r = *record;
  const resources::DialogTemplate& t = *r.model.source;
  auto* window = new LayerWindow(record, parent, window_flags(t.style));
  // The classic style draws group boxes with their title on the frame line, as the
  // templates' layout expects; the window owns the style object. A widget's style does
  // not pass to its children, so each control gets it too.
  QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
  if (style != nullptr) {
    style->setParent(window);
    window->setStyle(style);
  }
  window->setFont(dialog_font());
  window->setModal(false);
  std::vector<ControlState> states;
  {
    std::lock_guard lock(r.mutex);
    states = r.model.controls;
    // The widgets are made from the copy just taken, so older marks are settled. A set that comes
    // after the lock is released marks its control anew and is pushed later.
    std::fill(r.dirty.begin(), r.dirty.end(), false);
    r.title_dirty = false;
    window->setWindowTitle(QString::fromStdString(r.model.title));
  }
  r.widgets.assign(states.size(), nullptr);
  bool default_set = false;
  for (std::size_t k = 0; k < states.size(); ++k) {
    QWidget* w = create_control_widget(states[k], r.units, style, window);
    r.widgets[k] = w;
    connect_user_signals(r, k, w);
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setAutoDefault(true);
      // Enter presses the first default button of the template, as the dialog manager
      // of the original platform does.
      if (!default_set && states[k].kind == ControlKind::default_push_button) {
        button->setDefault(true);
        default_set = true;
      }
    }
  }
  const QSize client = to_pixels(r.units, 0, 0, t.width, t.height).size();
  window->setFixedSize(client);
  if (t.style & resources::kCentredOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With a free area of 1920 x 1040 at 0, 0 the centre is 959, 519, so a client of 400 x 300 is
    // moved to 759, 369.
    window->move(screen.center() - QPoint(client.width() / 2, client.height() / 2));
  } else {
    window->move(to_pixels(r.units, t.x, t.y, 0, 0).topLeft());
  }
  r.window = window;
}

}  // namespace

QtDialogLayer::QtDialogLayer(resources::Program program) : program_(program) {
  ensure_application();
  units_ = dialog_units(dialog_font());
}

QtDialogLayer::~QtDialogLayer() {
  for (auto& r : records_) {
    // Deleted directly, without a destroy notice and without relying on a running event loop.
    // Deleting an owner's window deletes its child windows too; their QPointer turns null and the
    // test skips them.
    if (r->window != nullptr) delete r->window.data();
  }
}

QtDialogLayer::Record* QtDialogLayer::record_of(Dialog& dialog) {
  return shared_record(dialog).get();
}

Dialog* QtDialogLayer::init_dialog(int resource_id) {
  const resources::DialogTemplate* source = resources::find_dialog_template(program_, resource_id);
  if (source == nullptr) return nullptr;
  auto record = std::make_shared<Record>();
  record->resource_id = resource_id;
  record->model = build_dialog_model(*source);
  record->dirty.assign(record->model.controls.size(), false);
  record->units = units_;
  std::lock_guard lock(records_mutex_);
  records_.push_back(std::move(record));
  return records_.back().get();
}

bool QtDialogLayer::show_modeless(Dialog& dialog, int show_state, Dialog* owner) {
  std::shared_ptr<Record> r = shared_record(dialog);
  if (r == nullptr || r->freed) return false;
  bool shown = false;
  run_on_main([&] {
    // A dialog already open stays as it is: the result is true, but no second init notice is sent,
    // and the owner and show state are ignored.
    if (r->window != nullptr) {
      shown = true;
      return;
    }
    Record* o = owner != nullptr ? record_of(*owner) : nullptr;
    if (o != nullptr && o->window == nullptr) o = nullptr;
    build_window(r, o != nullptr ? o->window.data() : nullptr);
    if (o != nullptr) {
      r->owner = o;
      o->owned.push_back(r.get());
    }
    if (show_state == 2 || show_state == 6 || show_state == 7) {
      r->window->showMinimized();
    } else {
      r->window->show();
    }
    shown = true;
    run_callback(*r, r->resource_id, kKindInit);
  });
  return shown;
}

void QtDialogLayer::set_callback(Dialog& dialog, int control_id, DialogCallback callback) {
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  std::lock_guard lock(r->mutex);
  model_set_callback(r->model, control_id, callback);
}

std::shared_ptr<QtDialogLayer::Record> QtDialogLayer::shared_record(Dialog& dialog) {
  std::lock_guard lock(records_mutex_);
  for (auto& r : records_) {
    if (r.get() == &dialog) return r;
  }
  return nullptr;
}

// One shape for every set: change the model under the lock, then push.
void QtDialogLayer::apply_set(Dialog& dialog, const std::function<int(Record&)>& change) {
  std::shared_ptr<Record> r = shared_record(dialog);
  if (r == nullptr) return;
  {
    // change runs with the mutex held, so it must not call back into the layer for this dialog.
    // The lock ends before request_push, because push_dirty takes it again.
    std::lock_guard lock(r->mutex);
    if (r->freed) return;
    const int pos = change(*r);
    if (pos >= 0) mark_dirty(*r, pos);
  }
  request_push(r);
}

void QtDialogLayer::set_integer(Dialog& dialog, int control_id, int value, int index) {
  apply_set(dialog,
            [&](Record& r) { return model_set_integer(r.model, control_id, value, index); });
}

void QtDialogLayer::set_logical(Dialog& dialog, int control_id, bool value, int index) {
  apply_set(dialog,
            [&](Record& r) { return model_set_logical(r.model, control_id, value, index); });
}

void QtDialogLayer::set_text(Dialog& dialog, int control_id, std::string_view text, int index) {
  apply_set(dialog, [&](Record& r) { return model_set_text(r.model, control_id, text, index); });
}

void QtDialogLayer::get_integer(Dialog& dialog, int control_id, int& value, int index) {
  // Reads the model and not the widget, so a worker need not wait for the main thread. For an
  // unknown or freed dialog, value keeps what the caller put in.
  if (Record* r = record_of(dialog)) {
    std::lock_guard lock(r->mutex);
    if (!r->freed) model_get_integer(r->model, control_id, value, index);
  }
}

void QtDialogLayer::get_logical(Dialog& dialog, int control_id, bool& value, int index) {
  if (Record* r = record_of(dialog)) {
    std::lock_guard lock(r->mutex);
    if (!r->freed) model_get_logical(r->model, control_id, value, index);
  }
}

void QtDialogLayer::get_text(Dialog& dialog, int control_id, std::string& text, int index) {
  if (Record* r = record_of(dialog)) {
    std::lock_guard lock(r->mutex);
    if (!r->freed) model_get_text(r->model, control_id, text, index);
  }
}

void QtDialogLayer::set_title(Dialog& dialog, std::string_view title) {
  apply_set(dialog, [&](Record& r) {
    r.model.title = std::string(title);
    r.title_dirty = true;
    return -1;
  });
}

void QtDialogLayer::flush_dialog(Dialog& dialog) {
  std::shared_ptr<Record> r = shared_record(dialog);
  if (r == nullptr) return;
  if (on_main_thread()) {
    // Unlike request_push this ignores callback_depth, so a long callback can bring its widgets up
    // to date before it returns.
    push_dirty(*r);
  } else {
    post_to_main([r] { push_dirty(*r); });
  }
}

void QtDialogLayer::close_dialog(Dialog& dialog) {
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  run_on_main([r] { close_record(*r); });
}

void QtDialogLayer::free_dialog(Dialog& dialog) {
  Record* r = record_of(dialog);
  if (r == nullptr) return;
  run_on_main([r] {
    // At exit: the window goes without its destroy notice, deleted later in case the
    // call comes from one of its own buttons.
    if (QDialog* window = r->window) {
      r->window = nullptr;
      r->widgets.clear();
      window->hide();
      window->deleteLater();
    }
    std::lock_guard lock(r->mutex);
    // From here on sets, gets and show_modeless have no effect, but the record stays in the list,
    // so pointers to it remain valid while the layer lives.
    r->freed = true;
  });
}

QDialog* QtDialogLayer::window(Dialog& dialog) {
  Record* r = record_of(dialog);
  return r != nullptr ? r->window.data() : nullptr;
}

QWidget* QtDialogLayer::widget_at(Dialog& dialog, std::size_t template_position) {
  Record* r = record_of(dialog);
  // widgets is empty while the dialog is closed, so the range test covers that case too.
  if (r == nullptr || template_position >= r->widgets.size()) return nullptr;
  return r->widgets[template_position];
}

QWidget* QtDialogLayer::widget(Dialog& dialog, int control_id) {
  Record* r = record_of(dialog);
  if (r == nullptr) return nullptr;
  const int pos = find_control(r->model, control_id);
  return pos < 0 ? nullptr : widget_at(dialog, static_cast<std::size_t>(pos));
}

}  // namespace platform::qt
