// A recording double of DirectDraw: one fake object with its IDirectDraw2 interface, scripted failures and
// reference counts to show what was released.
#pragma once

#include <windows.h>
#include <ddraw.h>

namespace doubles {

struct DDrawDouble {
    // Script.
    bool createFails = false;    // DirectDrawCreate returns an error and no object
    bool noDirectDraw2 = false;  // QueryInterface for IDirectDraw2 fails

    // What happened.
    ULONG directDrawReferences = 0;   // the object DirectDrawCreate returned
    ULONG directDraw2References = 0;  // its IDirectDraw2 interface
};

extern DDrawDouble ddraw;

void ResetDDraw();

// The interface pointers the double hands out.
IDirectDraw* FakeDirectDraw();
IDirectDraw2* FakeDirectDraw2();

}  // namespace doubles
