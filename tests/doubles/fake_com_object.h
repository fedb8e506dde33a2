// The reference counting the graphics doubles share. A fake is never freed: a pointer the system keeps past
// the last Release, or across tests, still points at an object, and any further call on it is noted as misuse.
#pragma once

#include <string>
#include <vector>

#include "binkplay/direct3d9.h"
#include "d3d9_double.h"
#include "journal.h"

namespace doubles {

namespace detail {
void RegisterFake(const void* object, const ULONG* references);
}

template <typename Interface>
struct FakeComObject : Interface {
    ULONG references = 1;

    FakeComObject() { detail::RegisterFake(this, &references); }
    FakeComObject(const FakeComObject&) = delete;
    FakeComObject& operator=(const FakeComObject&) = delete;

    // Notes a call on an object whose last reference is gone.
    void CheckAlive(const char* method) const {
        if (references == 0)
            GraphicsMisuse().push_back(std::string(method) + " on a released object");
    }

    HRESULT QueryInterface(REFIID, void** object) override {
        Record(Call("QueryInterface", static_cast<const void*>(this)));
        CheckAlive("QueryInterface");
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override {
        Record(Call("AddRef", static_cast<const void*>(this)));
        CheckAlive("AddRef");
        return ++references;
    }
    ULONG Release() override {
        Record(Call("Release", static_cast<const void*>(this)));
        CheckAlive("Release");
        if (references > 0)
            --references;
        return references;
    }
};

}  // namespace doubles
