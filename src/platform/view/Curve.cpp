/*
 * Finds the first piece that ends at or after `x` and interpolates along it.
 */
#include "platform/view/Curve.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void Curve::Describe(Fields& f) {
    f.value("keys", keys);
}

float Curve::Evaluate(float x) const {
    if (keys.empty()) return 1;
    if (!(x > keys.front().x)) return keys.front().y;  // NaN reads the first key
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vec2 from = keys[i - 1];
        const Vec2 to = keys[i];
        if (x > to.x) continue;
        if (to.x <= from.x) return to.y;
        // Between keys (0, 1) and (10, 0), an `x` of 2.5 gives 0.75.
        return from.y + (to.y - from.y) * ((x - from.x) / (to.x - from.x));
    }
    return keys.back().y;
}

}  // namespace qinglan
