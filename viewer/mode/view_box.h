#pragma once

namespace viewer {

// The rectangle of the field plane that a grid and the map cover.
struct ViewBox {
  float xmin = 0.0f;
  float xmax = 0.0f;
  float ymin = 0.0f;
  float ymax = 0.0f;
};

inline bool operator==(const ViewBox& a, const ViewBox& b) {
  return a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax;
}

}  // namespace viewer
