// A load that cannot go on, with the message that tells the user why. Thrown by the
// load and its lookups; whoever started the load shows it.
#pragma once

#include <string>

namespace viewer {

struct LoadRefusal {
  std::string text;
  std::string caption = "Lumorra Error:";
  bool error_icon = true;
};

}  // namespace viewer
