// Frame pacing on the system clock, as the outside libraries pace a movie without sound.
#pragma once

#include <cstdint>

namespace testdoubles {

class FrameClock {
public:
    // Frame `sequence` (0 for the first played) becomes due sequence / rate seconds from now.
    void Start(uint32_t rate);
    bool Started() const { return rate_ != 0; }
    bool Due(uint32_t sequence) const;
    // Sleeps until frame `sequence` is due.
    void WaitFor(uint32_t sequence) const;

private:
    double SecondsSinceStart() const;

    int64_t start_ = 0;
    uint32_t rate_ = 0;
};

}  // namespace testdoubles
