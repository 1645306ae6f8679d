// The content the game ships, loaded once for the whole run: loaded content never changes, so every test that plays
// the shipped world shares the one copy instead of loading its own.
#pragma once

#include <memory>

#include "platform/scene/Content.h"

namespace qinglan {

std::shared_ptr<const Content> ShippedContent();

}  // namespace qinglan
