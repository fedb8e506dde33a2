// Pictures drawn by an SDL renderer, for windows whose pixels are not 32-bit words: uploaded to a texture in the
// mode's pixels and scaled by the renderer with their shape kept.
#pragma once

#include <memory>

#include "ddraw/display_window.h"
#include "ddraw/screen_route.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ddraw {

class RendererRoute final : public ScreenRoute {
public:
    // SDL's GLES 2 renderer where there is one, else the first of SDL's renderers that works on the window; null
    // when none does.
    static std::unique_ptr<RendererRoute> Open(const DisplayWindow& window);

    RendererRoute(const RendererRoute&) = delete;
    RendererRoute& operator=(const RendererRoute&) = delete;
    ~RendererRoute() override;

    bool SetMode(int width, int height, int bitsPerPixel) override;
    void ShowBlack() override;
    void Show(const ModePicture& picture) override;

private:
    RendererRoute(const DisplayWindow& window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    const DisplayWindow& window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace ddraw
