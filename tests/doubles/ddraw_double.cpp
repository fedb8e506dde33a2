#include "ddraw_double.h"

#include <string>

#include "journal.h"

namespace doubles {

DDrawDouble ddraw;

void ResetDDraw() { ddraw = DDrawDouble{}; }

namespace {

std::string InterfaceName(REFIID iid) {
    if (iid == IID_IDirectDraw2)
        return "IID_IDirectDraw2";
    if (iid == IID_IDirectDraw)
        return "IID_IDirectDraw";
    return "other";
}

struct FakeDirectDraw2Object final : IDirectDraw2 {
    HRESULT QueryInterface(REFIID iid, void** object) override {
        Record(Call("IDirectDraw2::QueryInterface", InterfaceName(iid)));
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override {
        Record(Call("IDirectDraw2::AddRef"));
        return ++ddraw.directDraw2References;
    }
    ULONG Release() override {
        Record(Call("IDirectDraw2::Release"));
        return --ddraw.directDraw2References;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        Record(Call("IDirectDraw2::SetCooperativeLevel", window, flags));
        return DD_OK;
    }
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate, DWORD flags) override {
        Record(Call("IDirectDraw2::SetDisplayMode", width, height, bitsPerPixel, refreshRate, flags));
        return DD_OK;
    }
    HRESULT CreateSurface(DDSURFACEDESC*, LPDIRECTDRAWSURFACE* surface, IUnknown*) override {
        Record(Call("IDirectDraw2::CreateSurface"));
        *surface = nullptr;
        return DDERR_GENERIC;
    }
};

struct FakeDirectDrawObject final : IDirectDraw {
    HRESULT QueryInterface(REFIID iid, void** object) override {
        Record(Call("IDirectDraw::QueryInterface", InterfaceName(iid)));
        if (iid != IID_IDirectDraw2 || ddraw.noDirectDraw2) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        ++ddraw.directDraw2References;
        *object = FakeDirectDraw2();
        return S_OK;
    }
    ULONG AddRef() override {
        Record(Call("IDirectDraw::AddRef"));
        return ++ddraw.directDrawReferences;
    }
    ULONG Release() override {
        Record(Call("IDirectDraw::Release"));
        return --ddraw.directDrawReferences;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        Record(Call("IDirectDraw::SetCooperativeLevel", window, flags));
        return DD_OK;
    }
};

FakeDirectDrawObject directDrawObject;
FakeDirectDraw2Object directDraw2Object;

}  // namespace

IDirectDraw* FakeDirectDraw() { return &directDrawObject; }
IDirectDraw2* FakeDirectDraw2() { return &directDraw2Object; }

}  // namespace doubles

using namespace doubles;

extern "C" HRESULT WINAPI DirectDrawCreate(GUID* driverGuid, LPDIRECTDRAW* directDraw, IUnknown* outer) {
    Record(Call("DirectDrawCreate", driverGuid, outer));
    if (ddraw.createFails) {
        *directDraw = nullptr;
        return DDERR_GENERIC;
    }
    ++ddraw.directDrawReferences;
    *directDraw = FakeDirectDraw();
    return DD_OK;
}
