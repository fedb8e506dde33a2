// Where to look on the screen to see a picture placed between black bars: its four corners and the middle inside it,
// and outside it the screen's corners and a pixel beyond each edge that has a bar.
#pragma once

#include <vector>

struct PlacementPoint {
    int x, y;
    bool inPicture;
};

std::vector<PlacementPoint> PlacementPoints(int x, int y, int width, int height, int screenWidth, int screenHeight);
