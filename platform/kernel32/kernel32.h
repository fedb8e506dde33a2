// The Windows kernel surface this program uses: base types, the command line, library loading, sleeping.
// Our own declarations for building off Windows; on Windows the SDK's headers are used instead.
#pragma once

#include <cstdint>

#define WINAPI
#define WINAPIV
#define CALLBACK

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using HANDLE = void*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = WORD;
using HRESULT = LONG;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Distinct handle types, as the platform declares them, so that mixing them up does not compile.
#define FLICKWRIGHT_DECLARE_HANDLE(name) \
    struct name##__ {                    \
        int unused;                      \
    };                                   \
    using name = name##__*

FLICKWRIGHT_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;

using FARPROC = intptr_t(WINAPI*)();

extern "C" {
LPSTR WINAPI GetCommandLineA();
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
void WINAPI Sleep(DWORD milliseconds);
}
