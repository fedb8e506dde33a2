#include "shell/variant_settings.h"

namespace {
const VariantSettings bik4 = {"Open Korrindal 4 BIK File", "BIK Movie *.BIK", "*.BIK", PlaybackPath::Bink,
                              ChromaOrder::Swapped};
}

const VariantSettings& variantSettings = bik4;
