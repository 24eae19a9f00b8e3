#include "viewer/install_folder.h"

#include "platform/registry.h"
#include "textio/records.h"

namespace viewer {
namespace {

constexpr std::size_t kNameBuffer = 1024;
constexpr std::size_t kDataBuffer = 512;

std::string_view up_to_nul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

std::string install_folder_from(std::string_view installed) {
  if (textio::trim_right(installed).empty()) return "";
  const auto quote = installed.rfind('"');
  // Characters 2 to k-1 for the last quote at (1-based) k.
  std::string_view inner;
  if (quote != std::string_view::npos && quote >= 2) inner = installed.substr(1, quote - 1);
  return std::string(textio::trim_right(inner)) + "/";
}

void read_install_folder(ViewerState& state) {
  state.files.install_folder.clear();
  platform::RegistryKey key;
  if (!key.open()) return;
  // "DefaultDir" is enumerated too, but the viewer has no use for it.
  std::string installed;
  platform::RegistryValue value;
  for (std::size_t i = 0;
       key.enum_value(i, kNameBuffer, kDataBuffer, value) == platform::EnumResult::ok; ++i) {
    const std::string_view name = textio::trim_right(up_to_nul(value.name));
    const std::string_view data = up_to_nul(value.data);
    if (name == "Installed") installed = data;
  }
  key.close();
  state.files.install_folder = install_folder_from(installed);
}

}  // namespace viewer
