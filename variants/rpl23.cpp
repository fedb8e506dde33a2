#include "shell/variant_settings.h"

namespace {
const VariantSettings rpl23 = {"Open Korrindal 2,3 RPL File", "RPL Movie *.RPL", "*.RPL", PlaybackPath::PlayerLibrary,
                               ChromaOrder::Standard};
}

const VariantSettings& variantSettings = rpl23;
