/*
 * Loads the project's content folder on the first call, then hands the same shared pointer to
 * every later caller in the process.
 */
#include "support/Shipped.h"

#include "app/GameTypes.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"

namespace qinglan {

std::shared_ptr<const Content> ShippedContent() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

}  // namespace qinglan
