#include <chrono>
#include <thread>

#include "kernel32/kernel32.h"

extern "C" void WINAPI Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
