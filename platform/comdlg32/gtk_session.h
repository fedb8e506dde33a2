// GTK is started once, on first use, by whoever needs it first.
#pragma once

namespace comdlg32 {

// Opens GTK's display connection; false when no display can be opened.
bool InitGtk();

}  // namespace comdlg32
