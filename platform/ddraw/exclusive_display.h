// The display an exclusive full-screen DirectDraw owner takes: a full-screen SDL window of its own, holding
// keyboard focus, that shows the current display mode (640 x 480 unless set) scaled with its shape kept.
#pragma once

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class ExclusiveDisplay {
public:
    ExclusiveDisplay() = default;
    ExclusiveDisplay(const ExclusiveDisplay&) = delete;
    ExclusiveDisplay& operator=(const ExclusiveDisplay&) = delete;
    ~ExclusiveDisplay();

    // Opens the full-screen window; false when no display can be opened.
    bool Take();
    bool taken() const { return window_ != nullptr; }

    // The mode surfaces are made in; only 16 (RGB565) and 32 (XRGB8888) bits per pixel exist.
    bool SetMode(int width, int height, int bitsPerPixel);
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }

    // Shows one picture in the current mode, rows `pitch` bytes apart.
    void Present(const uint8_t* pixels, int pitch);

private:
    bool MakeTexture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 640;
    int height_ = 480;
    int bitsPerPixel_ = 32;
};

// Called with every picture any exclusive display shows, in its mode's pixels; null calls nothing.
using PresentObserver = void (*)(const uint8_t* pixels, int pitch, int width, int height, int bitsPerPixel);
void ObservePresentedPictures(PresentObserver observer);
