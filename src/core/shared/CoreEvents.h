// The events that creatures raise, and that content binds to the rules of every feature.
#pragma once

#include <string>

#include "platform/scene/Event.h"

namespace qinglan {

class Entity;
class Player;
struct Skill;
enum class DamageType : int32_t;

using PlayerEvent = Event<Player*>;
using EntityEvent = Event<Entity*>;
using EntityIntEvent = Event<Entity*, int>;
using DamageEvent = Event<int, DamageType>;
using SkillEvent = Event<const Skill&>;
using StringEvent = Event<std::string>;
using IntEvent = Event<int>;

}  // namespace qinglan
