#include "test_variant.h"

namespace doubles {

const VariantSettings bik4Row = {"Open Korrindal 4 BIK File", "BIK Movie *.BIK", "*.BIK", PlaybackPath::Bink,
                                 ChromaOrder::Swapped};
const VariantSettings bik5Row = {"Open Korrindal 5 BIK File", "BIK Movie *.BIK", "*.BIK", PlaybackPath::Bink,
                                 ChromaOrder::Standard};
const VariantSettings rpl23Row = {"Open Korrindal 2,3 RPL File", "RPL Movie *.RPL", "*.RPL",
                                  PlaybackPath::PlayerLibrary, ChromaOrder::Standard};

VariantSettings testVariant = bik5Row;

}  // namespace doubles
