// Pictures in memory drawn by an SDL renderer, for windows whose own pixels are not 32-bit words: uploaded to a
// texture in the mode's pixels and drawn scaled.
#include <SDL.h>

#include <cstring>

#include "screen/fit_keeping_shape.h"
#include "screen/routes.h"

namespace screen {

namespace {

// SDL's GLES 2 renderer uploads 32-bit pictures as they are and puts their bytes in order in its shader; its
// desktop GL renderer has the GL reorder every byte of every picture on upload. The context it needs is asked
// for here, so that SDL takes the window as it is rather than making it again. Null where there is no such
// renderer.
SDL_Renderer* CreateGles2Renderer(SDL_Window* window) {
    int driver = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers() && driver < 0; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengles2") == 0)
            driver = i;
    }
    if (driver < 0)
        return nullptr;
    int profile = 0;
    int major = 0;
    int minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return renderer;
}

class RendererRoute final : public Screen {
public:
    RendererRoute(SDL_Window* window, SDL_Renderer* renderer, Filter filter)
        : window_(window), windowId_(SDL_GetWindowID(window)), renderer_(renderer), filter_(filter) {}
    RendererRoute(const RendererRoute&) = delete;
    RendererRoute& operator=(const RendererRoute&) = delete;

    ~RendererRoute() override {
        // SDL takes a renderer down with its window; it must not be let go again after that.
        if (SDL_GetWindowFromID(windowId_) != window_)
            return;
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }

    Route route() const override { return Route::Renderer; }

    // A GL's read-back rows never come this way.
    bool SetMode(int width, int height, PixelFormat format) override {
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        if (format == PixelFormat::Rgba8888)
            return false;
        texture_ = SDL_CreateTexture(renderer_,
                                     format == PixelFormat::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr)
            return false;
        SDL_SetTextureScaleMode(texture_, filter_ == Filter::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return true;
    }

    void ShowBlack() override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

    void Show(const Picture& picture) override {
        int screenWidth = 0;
        int screenHeight = 0;
        if (texture_ == nullptr || picture.width <= 0 || picture.height <= 0 ||
            SDL_GetRendererOutputSize(renderer_, &screenWidth, &screenHeight) != 0)
            return;
        SDL_UpdateTexture(texture_, nullptr, picture.topRow, picture.pitch);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const ScreenRect shown = FitKeepingShape(picture.width, picture.height, screenWidth, screenHeight);
        const SDL_Rect to{shown.x, shown.y, shown.width, shown.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &to);
        SDL_RenderPresent(renderer_);
    }

    // A GL's pictures never come this way (routes.h).
    void ShowGlFramebuffer(unsigned, int, int) override {}

private:
    SDL_Window* window_;
    Uint32 windowId_;
    SDL_Renderer* renderer_;
    Filter filter_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<Screen> OpenRendererRoute(SDL_Window* window, Filter filter) {
    SDL_Renderer* renderer = CreateGles2Renderer(window);
    // SDL tries each of its renderers in turn, its software one last.
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr)
        return nullptr;
    return std::make_unique<RendererRoute>(window, renderer, filter);
}

}  // namespace screen
