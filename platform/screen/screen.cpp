#include "screen/screen.h"

#include "screen/routes.h"

namespace screen {

std::unique_ptr<Screen> Screen::Open(SDL_Window* window, Drawer drawer, Filter filter) {
    if (drawer != Drawer::GraphicsProcessor)
        if (std::unique_ptr<Screen> screen = OpenWindowPixelsRoute(window, filter))
            return screen;
    return OpenRoute(window, drawer == Drawer::Processor ? Route::Renderer : Route::Gl, filter);
}

std::unique_ptr<Screen> Screen::OpenRoute(SDL_Window* window, Route route, Filter filter) {
    switch (route) {
    case Route::WindowPixels: return OpenWindowPixelsRoute(window, filter);
    case Route::Gl: return OpenGlRoute(window, filter);
    case Route::Renderer: return OpenRendererRoute(window, filter);
    }
    return nullptr;
}

}  // namespace screen
