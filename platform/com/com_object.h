// Reference counting and the plainest QueryInterface, shared by the stand-ins' component objects; stand-in code
// only, no platform declaration.
#pragma once

#include "com/unknown.h"

namespace com {

inline constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// AddRef and Release for an object handed out by a stand-in: it starts with one reference and deletes itself
// when the last one is released.
template <typename Interface>
class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

protected:
    virtual ~RefCounted() = default;

private:
    ULONG references_ = 1;
};

// A reference-counted object that answers QueryInterface for IUnknown alone: the program never asks one of
// these for another interface.
template <typename Interface>
class ComObject : public RefCounted<Interface> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == kIidUnknown))
            return E_NOINTERFACE;
        this->AddRef();
        *object = this;
        return S_OK;
    }
};

}  // namespace com
