// One widget per template control, and the push of a control's model state into it.
#pragma once

#include <QStyle>
#include <QWidget>

#include "platform/dialog_model.h"
#include "platform/qt/dialog_units.h"

namespace platform::qt {

// Placed from the template's dialog units; a picture takes its bitmap's own size.
// style may be nullptr (the application's).
QWidget* create_control_widget(const ControlState& state, const DialogUnits& units, QStyle* style,
                               QWidget* parent);

// Writes value, enabled and visible state without emitting the signals that the
// layer takes for the user's changes.
void push_control_state(QWidget* widget, const ControlState& state);

}  // namespace platform::qt
