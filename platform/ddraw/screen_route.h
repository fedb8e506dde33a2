// How an exclusive display's pictures reach the screen. Each route draws on one display window, which must be
// alive whenever a route is called.
#pragma once

#include "ddraw/screen_stretch.h"

namespace ddraw {

class ScreenRoute {
public:
    virtual ~ScreenRoute() = default;

    // Makes ready for pictures of this size and depth (16 or 32 bits); false when the route cannot show them.
    virtual bool SetMode(int width, int height, int bitsPerPixel) = 0;
    // The whole screen black.
    virtual void ShowBlack() = 0;
    // The picture in the last mode set, as large as the screen allows with its shape kept, between black bars.
    virtual void Show(const ModePicture& picture) = 0;
};

}  // namespace ddraw
