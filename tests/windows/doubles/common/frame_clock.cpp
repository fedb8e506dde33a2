#include "frame_clock.h"

#include <windows.h>

namespace testdoubles {

namespace {

int64_t Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double TicksPerSecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

}  // namespace

void FrameClock::Start(uint32_t rate) {
    start_ = Ticks();
    rate_ = rate;
}

double FrameClock::SecondsSinceStart() const { return static_cast<double>(Ticks() - start_) / TicksPerSecond(); }

bool FrameClock::Due(uint32_t sequence) const {
    return !Started() || SecondsSinceStart() >= static_cast<double>(sequence) / rate_;
}

void FrameClock::WaitFor(uint32_t sequence) const {
    while (!Due(sequence))
        Sleep(1);
}

}  // namespace testdoubles
