/*
 * Asks the X server questions over a private xcb connection and waits for each reply. Most window
 * queries go through one property reader, which returns 32-bit words; an empty result stands for a
 * missing property, a failed request or a dead connection alike. Two calls measure progress
 * instead: one bounds its wait for a server reply with a poll, the other sends the window manager
 * a message and watches for the property it sets in answer.
 */
#include "tests/viewer/x11/x_probe.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace x11_test {

XProbe::XProbe(const std::string& display) {
  int screen_number = 0;
  connection_ = xcb_connect(display.c_str(), &screen_number);
  // root_ stays 0 on this path, which is what connected() tests; the connection object still
  // exists and the destructor releases it.
  if (xcb_connection_has_error(connection_)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int k = 0; k < screen_number && it.rem > 0; ++k) xcb_screen_next(&it);
  root_ = it.data->root;
}

XProbe::~XProbe() {
  xcb_disconnect(connection_);
}

bool XProbe::connected() const {
  return root_ != 0;
}

std::uint32_t XProbe::atom(const char* name) {
  // The 0 lets the server create an unknown atom, so a name no client has used yet gives an absent
  // property, not an error.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const std::uint32_t a = reply->atom;
  std::free(reply);
  return a;
}

std::vector<std::uint32_t> XProbe::property(std::uint32_t window, const char* name) {
  std::vector<std::uint32_t> words;
  if (!connected()) return words;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr);
  if (reply == nullptr) return words;
  // Other formats, including the 0 of an absent property, leave the list empty.
  if (reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 8 bytes give 2 words. The request above asks for 64 words at most.
    words.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return words;
}

bool XProbe::server_answers(int timeout_ms) {
  if (!connected()) return false;
  const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection_);
  // poll() looks only at the socket, so a request still in xcb's buffer would never be answered.
  xcb_flush(connection_);
  // This connection asks for no events, so the first data to arrive is the answer.
  pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) {
    // The answer comes later; the next request's reply waits behind it.
    xcb_discard_reply(connection_, cookie.sequence);
    return false;
  }
  std::free(xcb_get_input_focus_reply(connection_, cookie, nullptr));
  return true;
}

bool XProbe::window_manager_running() {
  return !property(root_, "_NET_SUPPORTING_WM_CHECK").empty();
}

int XProbe::wm_state(std::uint32_t window) {
  // The first word holds the state, so {1, 0} gives kNormalState.
  const std::vector<std::uint32_t> words = property(window, "WM_STATE");
  return words.empty() ? -1 : static_cast<int>(words[0]);
}

std::vector<std::string> XProbe::net_wm_state(std::uint32_t window) {
  std::vector<std::string> names;
  for (std::uint32_t a : property(window, "_NET_WM_STATE")) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, a), nullptr);
    if (reply == nullptr) continue;
    names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
  }
  return names;
}

std::uint32_t XProbe::active_window() {
  const std::vector<std::uint32_t> words = property(root_, "_NET_ACTIVE_WINDOW");
  return words.empty() ? 0 : words[0];
}

std::vector<std::uint32_t> XProbe::stacking() {
  return property(root_, "_NET_CLIENT_LIST_STACKING");
}

bool XProbe::wait_for_window_manager(int timeout_ms) {
  if (!connected()) return false;
  const xcb_window_t marker = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, marker, root_, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = marker;
  event.type = atom("_NET_REQUEST_FRAME_EXTENTS");
  // With these masks the event goes to the clients that selected them on the root, as a window
  // manager does.
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
  bool answered = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    // The marker is new, so the property can only appear on it as the answer to this request.
    answered = !property(marker, "_NET_FRAME_EXTENTS").empty();
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  xcb_destroy_window(connection_, marker);
  xcb_flush(connection_);
  return answered;
}

void sync_with_server(xcb_connection_t* connection) {
  // The server takes one connection's requests in order, so this reply proves the earlier ones
  // were processed.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace x11_test
