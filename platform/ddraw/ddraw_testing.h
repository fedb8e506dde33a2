// For tests only, not part of the platform's surface: the pictures exclusive displays present.
#pragma once

#include <cstdint>
#include <vector>

// Keeps a copy of every picture presented from now on, on any exclusive display; forgets any kept before.
void RecordPresentedPictures();
// Copies no more pictures; the last one kept stays readable.
void StopRecordingPresentedPictures();

// The last picture presented since recording began, as XRGB8888 rows; false when there is none.
bool LastPresentedPicture(std::vector<uint32_t>& pixels, int& width, int& height);
