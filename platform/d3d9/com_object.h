// Reference counting and QueryInterface shared by every object the graphics stand-ins hand out.
#pragma once

#include "com/unknown.h"

namespace d3d9_standin {

inline constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

template <typename Interface>
class ComObject : public Interface {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // Only IUnknown is answered: the program never asks for another interface.
        if (!(iid == kIidUnknown))
            return E_NOINTERFACE;
        AddRef();
        *object = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

protected:
    virtual ~ComObject() = default;

private:
    ULONG references_ = 1;
};

}  // namespace d3d9_standin
