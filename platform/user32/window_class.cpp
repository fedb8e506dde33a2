// The class table: a class is known by its name (case-insensitive, as the platform compares them) and
// cannot be unregistered while windows of it exist.
#include <map>
#include <string>

#include "user32/user32_internal.h"

namespace {

struct WindowClass {
    WNDCLASSA fields;
    std::string name;
    ATOM atom;
    int windowCount;
};

std::map<std::string, WindowClass> classes;
ATOM nextAtom = 0xC000;

std::string ClassKey(LPCSTR name) {
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    return key;
}

WindowClass* FindClass(LPCSTR name) {
    if (name == nullptr)
        return nullptr;
    const auto found = classes.find(ClassKey(name));
    return found == classes.end() ? nullptr : &found->second;
}

}  // namespace

namespace user32 {

WNDPROC WindowProcedureOfClass(LPCSTR className) {
    const WindowClass* windowClass = FindClass(className);
    return windowClass == nullptr ? nullptr : windowClass->fields.lpfnWndProc;
}

void CountClassWindow(LPCSTR className, int change) {
    if (WindowClass* windowClass = FindClass(className))
        windowClass->windowCount += change;
}

}  // namespace user32

extern "C" ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr ||
        FindClass(windowClass->lpszClassName) != nullptr)
        return 0;
    WindowClass& entry = classes[ClassKey(windowClass->lpszClassName)];
    entry.fields = *windowClass;
    entry.name = windowClass->lpszClassName;
    entry.fields.lpszClassName = entry.name.c_str();
    entry.atom = nextAtom++;
    entry.windowCount = 0;
    return entry.atom;
}

extern "C" BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    const WindowClass* windowClass = FindClass(className);
    if (windowClass == nullptr || windowClass->fields.hInstance != instance || windowClass->windowCount > 0)
        return FALSE;
    classes.erase(ClassKey(className));
    return TRUE;
}
