// QueryInterface (IUnknown only) and reference counting for every object the Direct3D stand-ins hand out.
#pragma once

#include "com/com_object.h"
#include "com/unknown.h"

namespace d3d9_standin {

inline constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

template <typename Interface>
class ComObject : public com_standin::RefCounted<Interface> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // Only IUnknown is answered: the program never asks for another interface.
        if (!(iid == kIidUnknown))
            return E_NOINTERFACE;
        this->AddRef();
        *object = this;
        return S_OK;
    }
};

}  // namespace d3d9_standin
