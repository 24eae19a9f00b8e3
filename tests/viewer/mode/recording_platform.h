// Platform doubles for the mode tests: a dialog layer that keeps the texts set into
// controls, and message boxes that record each request and answer OK.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/message_box.h"

namespace viewer::testing_support {

// Stands in for real dialogs: a text is stored under its control id and handed back by get_text.
// The dialog argument is ignored, so equal ids in different dialogs would share one entry.
class RecordingDialogs : public platform::DialogLayer {
 public:
  std::map<int, std::string> texts;
  platform::Dialog main{101};

  // Any id yields the one member dialog, which this object owns; free_dialog therefore does
  // nothing.
  platform::Dialog* init_dialog(int) override { return &main; }
  bool show_modeless(platform::Dialog&, int, platform::Dialog*) override { return true; }
  void set_callback(platform::Dialog&, int, platform::DialogCallback) override {}
  void set_integer(platform::Dialog&, int, int, int) override {}
  void set_logical(platform::Dialog&, int, bool, int) override {}
  void set_text(platform::Dialog&, int id, std::string_view text, int) override {
    texts[id] = std::string(text);
  }
  void get_integer(platform::Dialog&, int, int&, int) override {}
  void get_logical(platform::Dialog&, int, bool&, int) override {}
  // An id that was never set leaves the caller's string as it was.
  void get_text(platform::Dialog&, int id, std::string& text, int) override {
    if (auto it = texts.find(id); it != texts.end()) text = it->second;
  }
  void set_title(platform::Dialog&, std::string_view) override {}
  void flush_dialog(platform::Dialog&) override {}
  void close_dialog(platform::Dialog&) override {}
  void free_dialog(platform::Dialog&) override {}
};

// Owns copies of the strings, so a record stays valid after the request is gone.
struct ShownBox {
  std::string text;
  std::string caption;
  platform::Buttons buttons;
  platform::Icon icon;
};

class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  std::vector<ShownBox> shown;
  // Returns at once, and the records keep the order of the calls.
  platform::Answer show(const platform::MessageBoxRequest& r) override {
    shown.push_back({std::string(r.text), std::string(r.caption), r.buttons, r.icon});
    return platform::Answer::ok;
  }
};

}  // namespace viewer::testing_support
