#include "placement_points.h"

std::vector<PlacementPoint> PlacementPoints(int x, int y, int width, int height, int screenWidth, int screenHeight) {
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    std::vector<PlacementPoint> points = {{x, y, true},
                                          {right, y, true},
                                          {x, bottom, true},
                                          {right, bottom, true},
                                          {x + width / 2, y + height / 2, true}};
    if (x > 0 || y > 0)
        points.insert(points.end(), {{0, 0, false}, {screenWidth - 1, screenHeight - 1, false}});
    if (x > 0)
        points.insert(points.end(), {{x - 1, screenHeight / 2, false}, {right + 1, screenHeight / 2, false}});
    if (y > 0)
        points.insert(points.end(), {{screenWidth / 2, y - 1, false}, {screenWidth / 2, bottom + 1, false}});
    return points;
}
