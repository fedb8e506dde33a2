// screen_probe: the benchmark's eye on the screen and its hand on the keyboard. It reads one pixel of the X
// screen every millisecond and sends keys through XTest, and prints each moment as seconds on CLOCK_MONOTONIC
// (the clock of Python's time.monotonic()), so that they line up with the benchmark's own timestamps.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: screen_probe wait X Y TIMEOUT RRGGBB[/TOLERANCE]...\n"
    "         waits for the pixel at (X, Y) to show each colour in turn (within TOLERANCE per channel, default 40)\n"
    "         and prints \"SECONDS RRGGBB\" for each, the colour as seen; status 1 if TIMEOUT seconds pass or\n"
    "         its standard input closes first\n"
    "       screen_probe trace X Y SECONDS\n"
    "         prints \"SECONDS RRGGBB\" at the start and whenever the pixel changes, until SECONDS pass or its\n"
    "         standard input closes\n"
    "       screen_probe key KEYSYM\n"
    "         presses and releases KEYSYM (e.g. Return, Escape) and prints the moment the server took the press\n"
    "wait and trace print \"ready\" once they watch. Times are CLOCK_MONOTONIC seconds.\n";

// A read costs the X server a round trip; once a millisecond leaves the players most of the two cores.
constexpr long kPollNanoseconds = 1000000;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Pause() {
    const timespec interval{0, kPollNanoseconds};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &interval, nullptr);
}

struct Colour {
    int r = 0, g = 0, b = 0;
};

bool ParseColour(const std::string& text, Colour& colour, int& tolerance) {
    const size_t slash = text.find('/');
    const std::string hex = text.substr(0, slash);
    char* end = nullptr;
    const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    if (hex.size() != 6 || *end != '\0')
        return false;
    colour = {static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff),
              static_cast<int>(value & 0xff)};
    tolerance = 40;
    if (slash != std::string::npos) {
        tolerance = static_cast<int>(std::strtol(text.c_str() + slash + 1, &end, 10));
        return *end == '\0' && tolerance >= 0;
    }
    return true;
}

int Component(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<int>(((pixel >> shift) & top) * 255 / top);
}

class PixelReader {
public:
    bool Open() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr)
            return false;
        root_ = DefaultRootWindow(display_);
        visual_ = DefaultVisual(display_, DefaultScreen(display_));
        return true;
    }
    ~PixelReader() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Display* display() const { return display_; }

    Colour Pixel(int x, int y) const {
        XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {Component(pixel, visual_->red_mask), Component(pixel, visual_->green_mask),
                Component(pixel, visual_->blue_mask)};
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    Visual* visual_ = nullptr;
};

bool Near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void Print(double when, Colour colour) {
    std::printf("%.6f %02x%02x%02x\n", when, colour.r, colour.g, colour.b);
    std::fflush(stdout);
}

void Ready() {
    std::puts("ready");
    std::fflush(stdout);
}

bool InputClosed() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0)
        return false;
    char byte = 0;
    return (input.revents & (POLLHUP | POLLERR)) != 0 || read(STDIN_FILENO, &byte, 1) <= 0;
}

int Wait(const PixelReader& screen, int x, int y, double timeout, const std::vector<std::string>& wanted) {
    const double deadline = Now() + timeout;
    Ready();
    for (const std::string& text : wanted) {
        Colour colour;
        int tolerance = 0;
        if (!ParseColour(text, colour, tolerance)) {
            std::fprintf(stderr, "screen_probe: bad colour %s\n%s", text.c_str(), kUsage);
            return 2;
        }
        for (int poll = 0;; ++poll) {
            const Colour seen = screen.Pixel(x, y);
            const double when = Now();
            if (Near(seen, colour, tolerance)) {
                Print(when, seen);
                break;
            }
            if (when > deadline || (poll % 10 == 0 && InputClosed())) {
                std::puts("timeout");
                return 1;
            }
            Pause();
        }
    }
    return 0;
}

int Trace(const PixelReader& screen, int x, int y, double seconds) {
    const double deadline = Now() + seconds;
    Ready();
    Colour last{-1, -1, -1};
    for (int poll = 0;; ++poll) {
        const Colour seen = screen.Pixel(x, y);
        const double when = Now();
        if (seen.r != last.r || seen.g != last.g || seen.b != last.b)
            Print(when, seen);
        last = seen;
        if (when > deadline || (poll % 10 == 0 && InputClosed()))
            return 0;
        Pause();
    }
}

int Key(const PixelReader& screen, const char* name) {
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(screen.display(), symbol);
    if (code == 0) {
        std::fprintf(stderr, "screen_probe: no key %s\n", name);
        return 2;
    }
    XTestFakeKeyEvent(screen.display(), code, True, CurrentTime);
    XSync(screen.display(), False);
    const double pressed = Now();
    XTestFakeKeyEvent(screen.display(), code, False, CurrentTime);
    XSync(screen.display(), False);
    std::printf("%.6f\n", pressed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool watches = !args.empty() && (args[0] == "wait" || args[0] == "trace");
    const bool valid = (watches && args.size() >= 4 && (args[0] == "trace" ? args.size() == 4 : args.size() >= 5)) ||
                       (args.size() == 2 && args[0] == "key");
    if (!valid) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    PixelReader screen;
    if (!screen.Open()) {
        std::fputs("screen_probe: cannot open the display\n", stderr);
        return 2;
    }
    if (args[0] == "key")
        return Key(screen, args[1].c_str());
    const int x = std::atoi(args[1].c_str()), y = std::atoi(args[2].c_str());
    const double seconds = std::atof(args[3].c_str());
    if (args[0] == "trace")
        return Trace(screen, x, y, seconds);
    return Wait(screen, x, y, seconds, std::vector<std::string>(args.begin() + 4, args.end()));
}
