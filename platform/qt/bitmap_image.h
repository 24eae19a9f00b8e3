// A bitmap or icon resource as a Qt image (the map window's placeholder, the icon,
// the dialogs' pictures).
#pragma once

#include <QImage>

#include "resources/bitmaps.h"

namespace platform::qt {

QImage bitmap_image(const resources::Bitmap& bitmap);

}  // namespace platform::qt
