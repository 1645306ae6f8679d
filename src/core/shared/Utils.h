// The small routines that every feature shares: ranges measured between colliders, facings, the duration text, the
// password hash and the key-list tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <algorithm>
#include <iterator>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/physics/Physics.h"
#include "platform/view/Key.h"

namespace qinglan {

class Collider;
class Entity;
class Input;
class NavAgent;
class Object;

namespace Extensions {

// Of a name: the key of the item, skill and quest registries, the same on every machine.
int32_t GetStableHashCode(std::string_view text);

// 0 when the text is no number in range.
int32_t ToInt(std::string_view text);
int64_t ToLong(std::string_view text);

// The last corner of a path to the destination, or to the nearest point of the mesh within twice the agent's speed;
// else where the agent stands.
Vec2 NearestValidDestination(const NavAgent& agent, Vec2 destination);
void ResetMovement(NavAgent& agent);
Vec2 ClosestPointOnBounds(const Collider& collider, Vec2 point);

template <class List>
bool HasDuplicates(const List& list) {
    for (auto later = std::begin(list); later != std::end(list); ++later) {
        if (std::find(std::begin(list), later, *later) != later) return true;
    }
    return false;
}

// Each key that two or more elements share, once, in the order of their second appearance.
template <class List, class KeyOf>
auto FindDuplicates(const List& list, KeyOf keyOf) {
    std::vector<std::decay_t<decltype(keyOf(*std::begin(list)))>> keys;
    std::vector<std::decay_t<decltype(keyOf(*std::begin(list)))>> duplicates;
    for (const auto& element : list) {
        auto key = keyOf(element);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(std::move(key));
        } else if (std::find(duplicates.begin(), duplicates.end(), key) == duplicates.end()) {
            duplicates.push_back(std::move(key));
        }
    }
    return duplicates;
}

}  // namespace Extensions

namespace Utils {

int64_t Clamp(int64_t value, int64_t minimum, int64_t maximum);

bool AnyKeyDown(const Input& input, std::span<const Key> keys);
bool AnyKeyUp(const Input& input, std::span<const Key> keys);
bool AnyKeyPressed(const Input& input, std::span<const Key> keys);

// The mouse or any finger over a panel: a click or tap there is not one on the world.
bool IsCursorOverUserInterface(const Input& input);
// -1, 0 or 1.
float GetAxisRawScrollUniversal(const Input& input);
// How much two fingers spread since the last frame; 0 unless exactly two touch.
float GetPinch(const Input& input);

// Edge to edge: 0 when they touch or overlap.
float ClosestDistance(const Collider& a, const Collider& b);
float ClosestDistance(const Entity& a, const Entity& b);
Vec2 ClosestPoint(const Entity& entity, Vec2 point);

// The first of the nearest; none for an empty list.
Object* GetNearestTransform(std::span<Object* const> transforms, Vec2 point);

// Length 1, or the fallback for a vector too short to have a direction.
Vec2 FreeVector2(Vec2 vector, Vec2 fallback);
// One of the four axis directions nearest to the vector.
Vec2 OrthonormalVector2(Vec2 vector, Vec2 fallback);

// The first hit of a ray that passes through the colliders of `ignored` and its children.
RayHit Raycast2DWithout(Physics& physics, Vec2 from, Vec2 direction, float distance, Object& ignored);

// The last word that begins with a capital: "PlayerInventory" gives "Inventory".
std::string ParseLastNoun(std::string_view text);

// "1h 1m 1s", "1.50s", "0s".
std::string PrettySeconds(float seconds);

// 40 upper-case hexadecimal digits.
std::string PBKDF2Hash(std::string_view text, std::string_view salt);

}  // namespace Utils

namespace ExtendeUtils {

// Flags as the preferences store them.
inline int ToInt(bool value) {
    return value ? 1 : 0;
}
inline bool ToBool(int value) {
    return value == 1;
}

// At least two upper-case hexadecimal digits.
std::string DecToHex(int value);
std::string FloatNormToHex(float value);
// RRGGBB, without alpha.
std::string GetStringFromColor(const Color& color);

}  // namespace ExtendeUtils

}  // namespace qinglan
