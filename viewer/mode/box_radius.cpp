#include "viewer/mode/box_radius.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "textio/free_form.h"

namespace viewer {

std::string box_radius_refusal(double r) {
  // Compared as a double first: a conversion beyond the float range is undefined.
  bool usable = r > 0 && r <= std::numeric_limits<float>::max();
  if (usable) {
    const float rb = static_cast<float>(r);
    usable = rb > 0 && std::isfinite(rb + rb);
  }
  if (usable) return "";
  const std::string written = textio::list_text({r});
  std::string_view text = textio::trim_right(written);
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return "outer radius " + std::string(text) + " out of range";
}

}  // namespace viewer
