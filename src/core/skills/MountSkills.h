// The skills of a mount: none to cast, but a buff list and the bonus sums like every other creature's.
#pragma once

#include "core/skills/Skills.h"

namespace qinglan {

class MountSkills : public Skills {};

}  // namespace qinglan
