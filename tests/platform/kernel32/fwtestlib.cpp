// A library for the loading tests; each copy answers with its own number, so a test can tell which one was loaded.
#include <cstdint>

// Returns the platform procedure type's own result type, so callers need no cast between function types.
extern "C" intptr_t FwTestLibAnswer() { return FW_TEST_LIB_ANSWER; }
