// The DirectDraw surfaces the WINPLAY double draws into: a primary surface, with one back buffer when the
// program asks for page flipping, made on the IDirectDraw2 the program hands over.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <string>

namespace testdoubles {

class DisplaySurfaces {
public:
    // Makes the surfaces on `directDraw`; what went wrong, or "" on success. Left to the program's shut-down to
    // release: at process exit DirectDraw may be gone before this library.
    std::string Create(IDirectDraw2* directDraw, bool pageFlipping);
    void Release();
    bool Ready() const { return primary_ != nullptr; }
    bool PageFlipping() const { return back_ != primary_; }

    // Fills `area` of every surface; the number of surfaces filled.
    int FillAll(const RECT& area, BYTE red, BYTE green, BYTE blue);
    // Fills `area` of the surface drawn next and shows it; what went wrong, or "".
    std::string Show(const RECT& area, BYTE red, BYTE green, BYTE blue);

private:
    HRESULT Fill(IDirectDrawSurface* surface, const RECT& area, BYTE red, BYTE green, BYTE blue);

    IDirectDrawSurface* primary_ = nullptr;
    IDirectDrawSurface* back_ = nullptr;  // the primary itself without page flipping
};

// "800x600x32": the display mode `directDraw` reports.
std::string DisplayModeOf(IDirectDraw2* directDraw);

// "0x887600e1"
std::string HresultText(HRESULT result);

}  // namespace testdoubles
