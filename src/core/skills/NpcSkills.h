// The skills of a non-player character: none to cast, but a buff list, the bonus sums and the casting steps in the
// same place as every other creature's.
#pragma once

#include "core/skills/Skills.h"

namespace qinglan {

class NpcSkills : public Skills {};

}  // namespace qinglan
