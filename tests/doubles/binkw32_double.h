// A recording double of the Bink decoder library: one scripted movie whose header BinkOpen hands out, the
// frame-buffer description it reports, and when BinkWait and BinkShouldSkip say yes. Every call is
// journaled; BinkDoFrame writes the frame number into the current buffer's published planes.
#pragma once

#include <string>
#include <vector>

#include "binkplay/bink_decoder.h"

namespace doubles {

// A description with every buffer asking for Y, Cr and Cb (and A when alpha), chroma at half size.
FrameBufferDescriptor ScriptedFrameBuffers(int bufferCount, uint32_t width, uint32_t height, bool alpha);

struct Binkw32Double {
    // Script.
    bool openFails = false;
    BinkMovie movie = {640, 480, 3, 1};  // the header BinkOpen hands out; BinkNextFrame advances currentFrame
    FrameBufferDescriptor frameBuffers = ScriptedFrameBuffers(2, 640, 480, false);
    std::vector<int> waitingCalls;  // BinkWait calls (from 1) that answer nonzero
    // BinkShouldSkip answers nonzero while the current frame is one, but, as the library does, never where the
    // skip would land on the last frame.
    std::vector<uint32_t> skippedFrames;

    // What happened.
    std::vector<FrameBufferDescriptor> registrations;       // the description at each BinkRegisterFrameBuffers
    FrameBufferDescriptor* registeredDescriptor = nullptr;  // the caller's, which BinkDoFrame decodes by
    std::vector<uint32_t> decodedFrames;                    // the current frame at each BinkDoFrame
    int waitCalls = 0;
    bool closed = false;
    std::vector<std::string> misuse;  // calls on a closed movie, decodes into memory not locked writable
};

extern Binkw32Double binkw32;

void ResetBinkw32();

}  // namespace doubles
