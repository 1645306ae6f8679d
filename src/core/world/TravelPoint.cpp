/*
 * Ties a travel point's two fields to their content names.
 */
#include "core/world/TravelPoint.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void TravelPoint::Describe(Fields& f) {
    f.value("name", name);
    f.value("position", position);
}

}  // namespace qinglan
