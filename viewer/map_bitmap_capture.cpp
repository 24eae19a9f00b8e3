// Saving the Map window, as shown, to a bitmap file.
#include <string>

#include "platform/map_window.h"
#include "textio/records.h"
#include "viewer/map_bitmap_file.h"
#include "viewer/map_render.h"
#include "viewer/open_mode.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

// Through a record sink, without record ends, so that a failure carries the system's
// reason like every other file the viewer writes.
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  textio::RecordSink sink = textio::RecordSink::create_file(path, textio::kChannelExportSecond);
  sink.put({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  sink.close();
}

}  // namespace

void write_map_bitmap(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind != platform::kKindClick) return;
  if (!state.dialogs || !state.dlg_main || !state.file_dialogs || !state.map_window) return;
  int length = 0;
  state.dialogs->get_integer(*state.dlg_main, main_ids::kFileName, length,
                             platform::kIndexTextLength);
  if (length <= 0) return;

  platform::FileDialogRequest request;
  request.filters = {{"Bitmap File", "*.bmp"}, {"All Files", "*.*"}};
  request.filter_index = 1;
  request.prompt_overwrite = true;
  const auto chosen = ask_save_name(state, request);
  if (!chosen) return;
  const std::string path = bitmap_file_name(*chosen);

  // The window is raised and repainted, then read back, all on the main thread, so
  // no other painting comes between the paint and the read.
  platform::MapWindow& window = *state.map_window;
  window.bring_to_top();
  redraw_map(state);
  const int w = state.map.viewport_width;
  const int h = state.map.viewport_height;
  std::vector<unsigned char> bytes;
  {
    platform::DeviceContext dc(window);
    window.bring_to_top();
    const std::vector<platform::Pixel> pixels = platform::read_pixels(dc.canvas(), 0, 0, w, h);
    bytes = map_bitmap_bytes(pixels.data(), w, h);
  }
  try {
    write_bytes(path, bytes);
  } catch (const textio::Failure& failure) {
    show_file_failure(state, failure);
  }
}

}  // namespace viewer
