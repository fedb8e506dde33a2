// The variant settings the unit tests link: one mutable row that each test sets as it needs, and the rows the
// three programs must carry, written down once.
#pragma once

#include "shell/variant_settings.h"

namespace doubles {

extern VariantSettings testVariant;

// The rows of the three programs, as the tests expect them; tests/variants checks the programs' own.
extern const VariantSettings bik4Row;
extern const VariantSettings bik5Row;
extern const VariantSettings rpl23Row;

}  // namespace doubles
