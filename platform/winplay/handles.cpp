#include "winplay/handles.h"

namespace winplay {

namespace {
uint32_t lastHandle = 0;
}  // namespace

uint32_t NextHandle() { return ++lastHandle; }

HandleTable<Movie> movies;
HandleTable<Video> videos;
HandleTable<Sound> sounds;

Video::~Video() {
    if (backBuffer != nullptr)
        backBuffer->Release();
    if (primary != nullptr)
        primary->Release();
}

}  // namespace winplay
