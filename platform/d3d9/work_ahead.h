// Work another stand-in does ahead for a program that makes a Direct3D device, as only a BIK program does: started
// when a device is first asked for, it runs beside the device's making and what the program does before it needs
// that work. The D3DX compiler builds its tables this way (d3dx9/glslang_tables.h).
#pragma once

namespace d3d9 {

// `start` is called, on the program's thread, when a device is first asked for; it starts its work and returns.
void WhenADeviceIsFirstAskedFor(void (*start)());

// Called by the device's making.
void ADeviceIsAskedFor();

}  // namespace d3d9
