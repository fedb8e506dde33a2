// A library for the loading tests, built beside the test program.
#include <cstdint>

// Returns the platform procedure type's own result type, so callers need no cast between function types.
extern "C" intptr_t FwTestLibAnswer() { return 42; }
