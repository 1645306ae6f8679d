/*
 * Gathers free functions for parsing and formatting text, measuring between colliders, reading
 * input and casting rays. They keep nothing between calls except the pattern in ParseLastNoun.
 * Many answer unusable input with a plain value such as 0, an empty text or the caller's fallback.
 * Raycast2DWithout stands apart: it alters the layers of scene objects for the length of its call.
 */
#include "core/shared/Utils.h"

#include <algorithm>
#include <cmath>

#include "core/entity/Entity.h"
#include "platform/base/Crypto.h"
#include "platform/base/Numbers.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/view/Input.h"

namespace qinglan {

namespace Extensions {

int32_t GetStableHashCode(std::string_view text) {
    return StableHash(text);
}

// Unreadable text and a real "0" give the same answer, so a caller that must tell them apart
// cannot use this.
int32_t ToInt(std::string_view text) {
    return ParseInt(text).value_or(0);
}

int64_t ToLong(std::string_view text) {
    return ParseLong(text).value_or(0);
}

Vec2 NearestValidDestination(const NavAgent& agent, Vec2 destination) {
    const auto lastCorner = [&agent](Vec2 goal) -> std::optional<Vec2> {
        NavPath path = agent.CalculatePath(goal);
        // Only an invalid or empty path is rejected; an incomplete one still yields the last
        // corner it reaches.
        if (path.status == PathStatus::Invalid || path.corners.empty()) return std::nullopt;
        return path.corners.back();
    };
    if (const auto end = lastCorner(destination)) return *end;

    const Navigation& navigation = Navigation::Of(agent.world());
    // At speed 3 the search radius is 6. The point found is routed again, because lying on the
    // mesh does not mean that the agent can get there.
    if (const auto nearest = navigation.Sample(destination, agent.speed * 2)) {
        if (const auto end = lastCorner(*nearest)) return *end;
    }
    return agent.position();
}

void ResetMovement(NavAgent& agent) {
    agent.ResetPath();
    agent.SetVelocity({});
}

Vec2 ClosestPointOnBounds(const Collider& collider, Vec2 point) {
    return collider.bounds().ClosestPoint(point);
}

}  // namespace Extensions

namespace Utils {

// The minimum is tested first, so it wins for a value below both bounds if they are ever crossed.
int64_t Clamp(int64_t value, int64_t minimum, int64_t maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

// An empty key list gives false, here and in the two tests below.
bool AnyKeyDown(const Input& input, std::span<const Key> keys) {
    return std::ranges::any_of(keys, [&input](Key key) { return input.KeyDown(key); });
}

bool AnyKeyUp(const Input& input, std::span<const Key> keys) {
    return std::ranges::any_of(keys, [&input](Key key) { return input.KeyUp(key); });
}

bool AnyKeyPressed(const Input& input, std::span<const Key> keys) {
    return std::ranges::any_of(keys, [&input](Key key) { return input.KeyHeld(key); });
}

bool IsCursorOverUserInterface(const Input& input) {
    if (input.IsPointerOverInterface()) return true;
    // Each finger is asked about by its own id, since the first test names no finger.
    return std::ranges::any_of(input.touches(),
                               [&input](const Touch& touch) { return input.IsPointerOverInterface(touch.fingerId); });
}

float GetAxisRawScrollUniversal(const Input& input) {
    const float turn = input.AxisRaw("Mouse ScrollWheel");
    return turn > 0 ? 1.0f : turn < 0 ? -1.0f : 0.0f;
}

float GetPinch(const Input& input) {
    const std::vector<Touch>& touches = input.touches();
    if (touches.size() != 2) return 0;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float now = Distance(a.position, b.position);
    // Position minus delta is where a finger was a frame ago. With fingers at (0, 0) and (10, 0),
    // the second having moved by (4, 0), the result is 10 − 6 = 4; pinching together gives a
    // negative number.
    const float before = Distance(a.position - a.delta, b.position - b.delta);
    return now - before;
}

float ClosestDistance(const Collider& a, const Collider& b) {
    // A collider measured against itself is answered here, without a physics query.
    if (&a == &b) return 0;
    const ColliderDistance between = DistanceBetween(a, b);
    return between.overlapping ? 0 : between.distance;
}

// Both entities must have a collider, as neither is tested.
float ClosestDistance(const Entity& a, const Entity& b) {
    return ClosestDistance(*a.collider, *b.collider);
}

Vec2 ClosestPoint(const Entity& entity, Vec2 point) {
    return Extensions::ClosestPointOnBounds(*entity.collider, point);
}

Object* GetNearestTransform(std::span<Object* const> transforms, Vec2 point) {
    Object* nearest = nullptr;
    float nearestDistance = 0;
    for (Object* transform : transforms) {
        const float distance = Distance(transform->position(), point);
        // The strict comparison keeps the earlier of two equally near objects. Entries must not be
        // null.
        if (!nearest || distance < nearestDistance) {
            nearest = transform;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Vec2 FreeVector2(Vec2 vector, Vec2 fallback) {
    if (IsZero(vector)) return fallback;
    return Length(vector) > 1e-5f ? vector / Length(vector) : Vec2{};
}

Vec2 OrthonormalVector2(Vec2 vector, Vec2 fallback) {
    if (IsZero(vector)) return fallback;
    const Vec2 direction = Normalized(vector);
    // Vertical is tried first and wins beyond 30 degrees from the horizontal: (4, 3) normalises to
    // (0.8, 0.6) and gives (0, 1), though x is larger.
    if (direction.y > 0.5f) return {0, 1};
    if (direction.y < -0.5f) return {0, -1};
    if (direction.x > 0) return {1, 0};
    if (direction.x < 0) return {-1, 0};
    return fallback;
}

RayHit Raycast2DWithout(Physics& physics, Vec2 from, Vec2 direction, float distance, Object& ignored) {
    const std::vector<Collider*> colliders = ignored.GetAllInChildren<Collider>();
    std::vector<Layer> layers;
    layers.reserve(colliders.size());
    for (Collider* collider : colliders) {
        // The layer must be saved before it is overwritten; the ray then skips these colliders,
        // and the loop after the cast puts every layer back.
        layers.push_back(collider->object().layer);
        collider->object().layer = Layer::IgnoreRaycast;
    }
    const RayHit hit = physics.Raycast(from, direction, distance);
    // Backwards, so that an object with two colliders gets back the layer it had before the first.
    for (size_t i = colliders.size(); i-- > 0;) colliders[i]->object().layer = layers[i];
    return hit;
}

std::string ParseLastNoun(std::string_view text) {
    // A word is one capital and the small letters after it, so "PlayerID" ends in "D". Text
    // without a capital gives an empty string.
    static const Pattern noun{"([A-Z][a-z]*)"};
    const std::vector<std::string> words = noun.FindAll(text);
    return words.empty() ? std::string{} : words.back();
}

std::string PrettySeconds(float seconds) {
    constexpr int64_t msPerSecond = 1000;
    constexpr int64_t msPerMinute = 60 * msPerSecond;
    constexpr int64_t msPerHour = 60 * msPerMinute;
    constexpr int64_t msPerDay = 24 * msPerHour;

    // Rounding to whole milliseconds before splitting carries correctly: 59.9996 s becomes 60000
    // ms and reads "1m", not "60.00s". Negative durations become 0.
    const int64_t total = std::max<int64_t>(std::llround(double{seconds} * 1000.0), 0);
    const int64_t days = total / msPerDay;
    const int64_t hours = total % msPerDay / msPerHour;
    const int64_t minutes = total % msPerHour / msPerMinute;
    const int64_t wholeSeconds = total % msPerMinute / msPerSecond;
    const int64_t milliseconds = total % msPerSecond;

    std::string text;
    const auto append = [&text](const std::string& part) {
        if (!text.empty()) text += ' ';
        text += part;
    };
    // Units that are zero are left out: 3605 seconds read "1h 5s".
    if (days > 0) append(fmt::format("{}d", days));
    if (hours > 0) append(fmt::format("{}h", hours));
    if (minutes > 0) append(fmt::format("{}m", minutes));
    // Two digits of hundredths, so that 1.05 s does not read as a second and a half.
    if (milliseconds > 0) {
        // Hundredths are cut, not rounded, so 1999 ms reads "1.99s" and the fraction never grows
        // to three digits.
        append(fmt::format("{}.{:02}s", wholeSeconds, milliseconds / 10));
    } else if (wholeSeconds > 0) {
        append(fmt::format("{}s", wholeSeconds));
    }
    return text.empty() ? "0s" : text;
}

std::string PBKDF2Hash(std::string_view text, std::string_view salt) {
    // Both numbers shape the result: change either and a hash made earlier no longer matches the
    // same text and salt. The 20 bytes print as two digits each.
    constexpr int iterations = 10'000;
    constexpr int keyBytes = 20;
    const std::vector<uint8_t> key = Pbkdf2HmacSha1(text, salt, iterations, keyBytes);
    return fmt::format("{:02X}", fmt::join(key, ""));
}

}  // namespace Utils

namespace ExtendeUtils {

std::string DecToHex(int value) {
    // The width is a minimum: 5 gives "05" and 256 gives "100". A negative value prints as its
    // unsigned bit pattern.
    return fmt::format("{:02X}", static_cast<unsigned>(value));
}

// Expects 0 to 1, as nothing is clamped: 0.5 becomes 127.5, rounds to the even 128 and gives "80",
// while 2.0 would give three digits.
std::string FloatNormToHex(float value) {
    return DecToHex(RoundHalfEven(double{value * 255.0f}));
}

// Red 1, green 0.5 and blue 0 give "FF8000"; a channel above 1 can break the six-digit form.
std::string GetStringFromColor(const Color& color) {
    return FloatNormToHex(color.r) + FloatNormToHex(color.g) + FloatNormToHex(color.b);
}

}  // namespace ExtendeUtils

}  // namespace qinglan
