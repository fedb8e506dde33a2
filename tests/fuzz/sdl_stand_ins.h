// SDL's drivers that need no hardware, for the fuzz targets: dummy video (a window in memory, painted in
// software) and no sound device, unless the environment chooses others.
#pragma once

void UseDriversWithoutHardware();
