// A player made straight from its template, given what a load from the store gives every character: a bag of empty
// slots, an empty slot for each place on the body, and its skills. Without them every item is refused for want of
// room, and every skill is unknown.
#pragma once

namespace qinglan {

class Player;

// An empty slot for each place in the bag.
void AddBagSlots(Player& player);

// An empty slot for each place on the body that has none yet.
void AddWornSlots(Player& player);

// Every skill of its templates, ready to cast.
void LearnSkills(Player& player);

}  // namespace qinglan
