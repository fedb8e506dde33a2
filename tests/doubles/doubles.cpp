#include "doubles.h"

namespace doubles {

void ResetAllDoubles() {
    ResetUser32();
    ResetKernel32();
    ResetComdlg32();
    ResetD3d9();
    ResetD3dx9();
    ResetBinkw32();
    ResetDDraw();
    ResetWinplay();
    testVariant = bik5Row;
    ClearJournal();
}

}  // namespace doubles
