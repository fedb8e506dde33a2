// The settings the system reads in the unit tests: the tests' own mutable row. A test of a program's real row
// links variants/<program>.cpp instead, which keeps this file out of its link.
#include "test_variant.h"

const VariantSettings& variantSettings = doubles::testVariant;
