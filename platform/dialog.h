// The dialog layer: resource-based dialogs, one record per dialog, controls addressed
// by resource id, values set and read by type, one callback per control.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Property indices of the typed set and get operations.
inline constexpr int kIndexValue = -5;
inline constexpr int kIndexEnabled = -3;
inline constexpr int kIndexProgressMin = -16;
inline constexpr int kIndexProgressMax = -8;
inline constexpr int kIndexProgressPos = -9;
inline constexpr int kIndexTextLength = -22;

// Callback kinds.
inline constexpr int kKindInit = 0;
inline constexpr int kKindDestroy = -15;
inline constexpr int kKindResize = -24;
inline constexpr int kKindClick = -4;
inline constexpr int kKindSelectionChange = -10;

// Show states for show_modeless.
inline constexpr int kShowNormal = 1;

// One dialog's record. The layer owns it; callers hold a pointer.
struct Dialog {
  int resource_id = 0;
};

using DialogCallback = void (*)(Dialog& dialog, int control_id, int kind);

// Implemented over Qt for the programs and in memory for the tests. Operations on a
// control id that the dialog does not hold do nothing; a get then leaves the
// caller's variable unchanged. Every set and flush may be called from any thread:
// a call from a worker reaches the window on the main thread, in the order made.
class DialogLayer {
 public:
  virtual ~DialogLayer() = default;

  // Builds the record of a dialog template and fills its lists; nullptr on failure.
  virtual Dialog* init_dialog(int resource_id) = 0;
  virtual bool show_modeless(Dialog& dialog, int show_state = kShowNormal,
                             Dialog* owner = nullptr) = 0;
  virtual void set_callback(Dialog& dialog, int control_id, DialogCallback callback) = 0;

  virtual void set_integer(Dialog& dialog, int control_id, int value, int index = kIndexValue) = 0;
  virtual void set_logical(Dialog& dialog, int control_id, bool value, int index = kIndexValue) = 0;
  virtual void set_text(Dialog& dialog, int control_id, std::string_view text,
                        int index = kIndexValue) = 0;
  virtual void get_integer(Dialog& dialog, int control_id, int& value, int index = kIndexValue) = 0;
  virtual void get_logical(Dialog& dialog, int control_id, bool& value,
                           int index = kIndexValue) = 0;
  virtual void get_text(Dialog& dialog, int control_id, std::string& text,
                        int index = kIndexValue) = 0;

  virtual void set_title(Dialog& dialog, std::string_view title) = 0;
  virtual void flush_dialog(Dialog& dialog) = 0;
  virtual void close_dialog(Dialog& dialog) = 0;
  virtual void free_dialog(Dialog& dialog) = 0;
};

}  // namespace platform
