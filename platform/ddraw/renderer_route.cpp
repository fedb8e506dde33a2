#include "ddraw/renderer_route.h"

#include <SDL.h>

#include <cstring>

namespace ddraw {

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

}  // namespace

std::unique_ptr<RendererRoute> RendererRoute::Open(const DisplayWindow& window) {
    SDL_Renderer* renderer = CreateGles2Renderer(window.sdl());
    // SDL tries each of its renderers in turn, its software one last.
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window.sdl(), -1, 0);
    if (renderer == nullptr)
        return nullptr;
    return std::unique_ptr<RendererRoute>(new RendererRoute(window, renderer));
}

RendererRoute::~RendererRoute() {
    // SDL takes a renderer down with its window; it must not be let go again after that.
    if (!window_.Alive())
        return;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool RendererRoute::SetMode(int width, int height, int bitsPerPixel) {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    const Uint32 format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    // The bars the logical size leaves stay black.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    return texture_ != nullptr;
}

void RendererRoute::ShowBlack() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void RendererRoute::Show(const ModePicture& picture) {
    SDL_UpdateTexture(texture_, nullptr, picture.pixels, picture.pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace ddraw
