// <windows.h> off Windows: the kernel and window-system declarations of our own stand-ins.
#pragma once

#include "kernel32/kernel32.h"
#include "user32/user32.h"
