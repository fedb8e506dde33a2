// Reference counting shared by the stand-ins' component objects; stand-in code only, no platform declaration.
#pragma once

#include "com/unknown.h"

namespace com_standin {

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

}  // namespace com_standin
