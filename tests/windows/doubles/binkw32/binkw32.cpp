// binkw32.dll for the Windows end-to-end tests: plays the scripted movie of common/movie_script.h instead of a
// BIK file and journals every call beside it.
//
// One frame buffer; BinkDoFrame fills each registered plane of the current frame with that frame's value.
// Frame numbers are 1-based; BinkNextFrame on the last frame starts over at frame 1. Frame n is due
// (n - 1) / rate seconds after the first BinkDoFrame on the system clock; BinkWait is nonzero until then and
// always while paused. BinkShouldSkip is nonzero once after each frame the script names with "skip".
// BinkSetSoundSystem calls the opener it is given, which only BinkOpenDirectSound answers as expected.
// The handle stays readable after BinkClose, so that a later call on it shows in the journal as "closed movie".
#include <windows.h>
#include <binkw32.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "call_journal.h"
#include "frame_clock.h"
#include "movie_script.h"

using namespace testdoubles;

namespace {

struct OpenMovie {
    BinkMovie header;  // first, so the handle points at the fields the program reads
    MovieScript script;
    const FrameBufferDescriptor* described = nullptr;
    FrameBufferPlanes registered{};
    std::set<uint32_t> skipped;
    FrameClock clock;
    bool paused = false;
    bool closed = false;
};

OpenMovie* openMovie = nullptr;
using SoundSystemOpener = void*(BINKAPI*)(uintptr_t);
char directSoundToken;  // what BinkOpenDirectSound hands out
bool openingSoundSystem = false;

const char* const planeNames[PlaneCount] = {"Y", "Cr", "Cb", "A"};

std::string Hex(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

OpenMovie* Known(HBINK movie) {
    return openMovie != nullptr && movie == &openMovie->header && !openMovie->closed ? openMovie : nullptr;
}

Name MovieName(HBINK movie) {
    if (movie == nullptr)
        return {"null"};
    if (openMovie != nullptr && movie == &openMovie->header)
        return {openMovie->closed ? "closed movie" : "movie"};
    return {Hex(movie)};
}

Name DescriptorName(const FrameBufferDescriptor* descriptor) {
    if (descriptor == nullptr)
        return {"null"};
    return {openMovie != nullptr && descriptor == openMovie->described ? "descriptor" : Hex(descriptor)};
}

void AppendWord(std::string& words, const char* word) {
    if (!words.empty())
        words += ' ';
    words += word;
}

uint32_t PlaneWidth(const MovieScript& script, int plane) {
    return plane == PlaneCr || plane == PlaneCb ? (script.width + 1) / 2 : script.width;
}

uint32_t PlaneHeight(const MovieScript& script, int plane) {
    return plane == PlaneCr || plane == PlaneCb ? (script.height + 1) / 2 : script.height;
}

// The planes the program published usably ("Y Cr Cb"), or what is wrong with one of them.
std::string RegisteredPlanes(const OpenMovie& movie) {
    std::string planes;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const PlaneSlot& slot = movie.registered.planes[plane];
        if (slot.allocate == 0)
            continue;
        if (slot.address == nullptr)
            return std::string(planeNames[plane]) + " has no address";
        if (slot.pitch < PlaneWidth(movie.script, plane))
            return std::string(planeNames[plane]) + " pitch " + std::to_string(slot.pitch) + " is short";
        AppendWord(planes, planeNames[plane]);
    }
    return "planes " + planes;
}

// Fills every registered plane with the current frame's value for it; the planes written, as "Y Cr Cb".
std::string WriteFrame(OpenMovie& movie) {
    const std::vector<int>& values = movie.script.ValuesOf(movie.header.currentFrame);
    std::string written;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const PlaneSlot& slot = movie.registered.planes[plane];
        if (slot.allocate == 0 || slot.address == nullptr || slot.pitch < PlaneWidth(movie.script, plane))
            continue;
        const int value = plane < static_cast<int>(values.size()) ? values[plane] : (plane == PlaneA ? 255 : 0);
        auto* row = static_cast<unsigned char*>(slot.address);
        for (uint32_t y = 0; y < PlaneHeight(movie.script, plane); ++y, row += slot.pitch)
            std::memset(row, value, PlaneWidth(movie.script, plane));
        AppendWord(written, planeNames[plane]);
    }
    return written.empty() ? "nothing" : written;
}

}  // namespace

extern "C" {

void* BINKAPI BinkOpenDirectSound(uintptr_t param) {
    if (!openingSoundSystem)
        RecordCall(Call("BinkOpenDirectSound", param));
    return &directSoundToken;
}

// Opens the sound system with the opener it is given, as the library does; the opener is named for what it
// returned, since the program may pass the address of its import thunk rather than of the function itself.
int32_t BINKAPI BinkSetSoundSystem(void* open, uintptr_t param) {
    openingSoundSystem = true;
    const bool ours = open != nullptr && reinterpret_cast<SoundSystemOpener>(open)(param) == &directSoundToken;
    openingSoundSystem = false;
    RecordCall(Call("BinkSetSoundSystem", Name{ours ? "BinkOpenDirectSound" : Hex(open)}, param) + " = 1");
    return 1;
}

HBINK BINKAPI BinkOpen(const char* name, uint32_t flags) {
    const std::string call = Call("BinkOpen", Quoted(name), flags);
    if (name == nullptr) {
        RecordCall(call + " = null");
        return nullptr;
    }
    OpenJournal(JournalPathOf(name));
    std::string problem;
    std::optional<MovieScript> script = ReadMovieScript(name, problem);
    if (!script || script->refuse) {
        RecordCall(call + " = null" + (script ? "" : "  // " + problem));
        return nullptr;
    }
    openMovie = new OpenMovie;
    openMovie->header = {script->width, script->height, script->frames, 1};
    openMovie->script = *script;
    RecordCall(call + " = movie");
    return &openMovie->header;
}

void BINKAPI BinkGetFrameBuffersInfo(HBINK movie, FrameBufferDescriptor* descriptor) {
    OpenMovie* known = Known(movie);
    if (known != nullptr && descriptor != nullptr) {
        known->described = descriptor;
        descriptor->bufferCount = 1;
        descriptor->yaWidth = known->script.width;
        descriptor->yaHeight = known->script.height;
        descriptor->chromaWidth = PlaneWidth(known->script, PlaneCr);
        descriptor->chromaHeight = PlaneHeight(known->script, PlaneCr);
        descriptor->currentIndex = 0;
        for (int plane = 0; plane < PlaneCount; ++plane) {
            descriptor->buffers[0].planes[plane].allocate = plane != PlaneA || known->script.alpha ? 1 : 0;
            descriptor->buffers[1].planes[plane].allocate = 0;
        }
    }
    RecordCall(Call("BinkGetFrameBuffersInfo", MovieName(movie), DescriptorName(descriptor)));
}

void BINKAPI BinkRegisterFrameBuffers(HBINK movie, FrameBufferDescriptor* descriptor) {
    std::string call = Call("BinkRegisterFrameBuffers", MovieName(movie), DescriptorName(descriptor));
    if (OpenMovie* known = Known(movie); known != nullptr && descriptor != nullptr) {
        known->registered = descriptor->buffers[descriptor->currentIndex < 2 ? descriptor->currentIndex : 0];
        call += "  // " + RegisteredPlanes(*known);
    }
    RecordCall(call);
}

int32_t BINKAPI BinkDoFrame(HBINK movie) {
    std::string call = Call("BinkDoFrame", MovieName(movie)) + " = 0";
    if (OpenMovie* known = Known(movie)) {
        if (!known->clock.Started())
            known->clock.Start(known->script.rate);
        call += "  // frame " + std::to_string(known->header.currentFrame) + " into " + WriteFrame(*known);
    }
    RecordCall(call);
    return 0;
}

int32_t BINKAPI BinkShouldSkip(HBINK movie) {
    int32_t skip = 0;
    if (OpenMovie* known = Known(movie)) {
        const uint32_t frame = known->header.currentFrame;
        if (known->script.skipsAfter.count(frame) != 0 && known->skipped.insert(frame).second)
            skip = 1;
    }
    RecordCall(Call("BinkShouldSkip", MovieName(movie)) + " = " + std::to_string(skip));
    return skip;
}

void BINKAPI BinkNextFrame(HBINK movie) {
    if (OpenMovie* known = Known(movie)) {
        uint32_t& frame = known->header.currentFrame;
        frame = frame >= known->header.frameCount ? 1 : frame + 1;
    }
    RecordCall(Call("BinkNextFrame", MovieName(movie)));
}

int32_t BINKAPI BinkWait(HBINK movie) {
    int32_t wait = 0;
    if (OpenMovie* known = Known(movie))
        wait = known->paused || !known->clock.Due(known->header.currentFrame - 1) ? 1 : 0;
    RecordCall(Call("BinkWait", MovieName(movie)) + " = " + std::to_string(wait));
    return wait;
}

int32_t BINKAPI BinkPause(HBINK movie, int32_t pause) {
    int32_t paused = 0;
    if (OpenMovie* known = Known(movie)) {
        known->paused = pause != 0;
        paused = known->paused ? 1 : 0;
    }
    RecordCall(Call("BinkPause", MovieName(movie), pause) + " = " + std::to_string(paused));
    return paused;
}

void BINKAPI BinkClose(HBINK movie) {
    RecordCall(Call("BinkClose", MovieName(movie)));
    if (OpenMovie* known = Known(movie))
        known->closed = true;
}

}  // extern "C"
