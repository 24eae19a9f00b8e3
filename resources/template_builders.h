// Short constructors that keep the template tables readable, one control per line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "resources/dialog_template.h"

namespace resources::detail {

// Every dialog of the three programs uses the same font.
inline DialogTemplate dialog(int resource_id, std::string caption, int x, int y, int width,
                             int height, unsigned style) {
  DialogTemplate d;
  d.resource_id = resource_id;
  d.caption = std::move(caption);
  d.font_name = "MS Sans Serif";
  d.font_size = 8;
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.style = style;
  return d;
}

inline ControlTemplate control(int id, ControlKind kind, std::string text, int x, int y, int width,
                               int height, unsigned flags = 0) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.flags = flags;
  return c;
}

// The height of a drop-down list includes its opened list.
inline ControlTemplate drop_down(int id, std::vector<std::string> items, int x, int y, int width,
                                 int height) {
  ControlTemplate c = control(id, ControlKind::drop_down_list, "", x, y, width, height);
  c.items = std::move(items);
  return c;
}

// A text without id, sized like the resource compiler sizes an LTEXT without width.
inline ControlTemplate text_at(std::string text, int x, int y, int width, int height = 8) {
  return control(kNoId, ControlKind::label, std::move(text), x, y, width, height);
}

inline ControlTemplate group(std::string text, int x, int y, int width, int height) {
  return control(kNoId, ControlKind::group_box, std::move(text), x, y, width, height);
}

}  // namespace resources::detail
