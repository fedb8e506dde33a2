// The build-time settings that tell the three programs apart; each program links one row from variants/.
#pragma once

enum class PlaybackPath { Bink, PlayerLibrary };

// Which chroma plane slot each chroma texture's lock is published to before a decode.
enum class ChromaOrder { Standard, Swapped };

struct VariantSettings {
    const char* dialogTitle;
    const char* filterDescription;
    const char* filterPattern;
    PlaybackPath playbackPath;
    ChromaOrder chromaOrder;
};

extern const VariantSettings& variantSettings;
