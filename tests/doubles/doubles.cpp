#include "doubles.h"

namespace doubles {

void ResetAllDoubles() {
    ResetUser32();
    ResetKernel32();
    ResetComdlg32();
    testVariant = bik5Row;
    ClearJournal();
}

}  // namespace doubles
