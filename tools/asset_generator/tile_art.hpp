#pragma once

#include "tools/asset_generator/canvas.hpp"
#include "tools/asset_generator/look.hpp"

namespace kestrune {

// Map tiles, 32x32, opaque except the vehicle and object tiles, which stand
// on whatever tile lies under them. Each routine draws one tile in a look.
namespace tiles {

Canvas deepWater(const Look& l);
Canvas water(const Look& l);
Canvas shallowWater(const Look& l);
Canvas grass(const Look& l);
Canvas scrub(const Look& l);
Canvas forest(const Look& l);
Canvas hills(const Look& l);
Canvas mountains(const Look& l);
Canvas swamp(const Look& l);
Canvas desert(const Look& l);
Canvas road(const Look& l);
Canvas bridge(const Look& l);
Canvas town(const Look& l);
Canvas village(const Look& l);
Canvas castle(const Look& l);
Canvas dungeonEntrance(const Look& l);
Canvas ruins(const Look& l);
Canvas floorStone(const Look& l);
Canvas floorWood(const Look& l);
Canvas floorBrick(const Look& l);
Canvas wall(const Look& l);
Canvas wallWood(const Look& l);
Canvas door(const Look& l);
Canvas doorOpen(const Look& l);
Canvas lockedDoor(const Look& l);
Canvas window(const Look& l);
Canvas counter(const Look& l);
Canvas column(const Look& l);
Canvas altar(const Look& l);
Canvas rocks(const Look& l);
Canvas chest(const Look& l);
Canvas campfire(const Look& l);
Canvas fountain(const Look& l);
Canvas fieldPoison(const Look& l);
Canvas fieldFire(const Look& l);
Canvas fieldSleep(const Look& l);
Canvas lava(const Look& l);
Canvas barrier(const Look& l);
// A sign plaque showing the capital of a letter a to z.
Canvas letter(const Look& l, char letter);
// Vehicle objects on the map, drawn over the tile below (transparent ground).
Canvas ship(const Look& l);
Canvas horse(const Look& l);
Canvas balloon(const Look& l);

}  // namespace tiles
}  // namespace kestrune
