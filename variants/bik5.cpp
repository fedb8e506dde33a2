#include "shell/variant_settings.h"

namespace {
const VariantSettings bik5 = {"Open Korrindal 5 BIK File", "BIK Movie *.BIK", "*.BIK", PlaybackPath::Bink,
                              ChromaOrder::Standard};
}

const VariantSettings& variantSettings = bik5;
