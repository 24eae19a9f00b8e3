#include "platform/map_window.h"

namespace platform {

void dispatch_reshape(const MapRoutines& routines, int width, int height) {
  if (routines.reshape) {
    routines.reshape(width, height);
  } else if (routines.expose) {
    routines.expose(width, height);
  }
}

bool dispatch_mouse(const MapRoutines& routines, const MouseEventRecord& record) {
  bool received = false;
  // By index: a routine may register further routines.
  for (std::size_t i = 0; i < routines.mouse.size(); ++i) {
    const auto& entry = routines.mouse[i];
    if (entry.button == record.button && entry.event == record.event && entry.routine) {
      entry.routine(record);
      received = true;
    }
  }
  return received;
}

bool dispatch_key(const MapRoutines& routines, int key) {
  bool received = false;
  for (std::size_t i = 0; i < routines.keys.size(); ++i) {
    const auto& entry = routines.keys[i];
    if (entry.key == key && entry.routine) {
      entry.routine();
      received = true;
    }
  }
  return received;
}

bool deliver_key(const MapRoutines& routines, int key, const std::function<void()>& quit) {
  if (key == kKeyEscape) {
    // The kit's own binding: the process ends here, so the viewer's Esc never runs.
    quit();
    return true;
  }
  return dispatch_key(routines, key);
}

}  // namespace platform
