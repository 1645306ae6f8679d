#include "LoadPlan.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qinglan::bench {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CallAddress, component, call)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ClassCalls, templateHash, moved, resetMovement, warp, setTarget, useSkill, takeGold,
                                   takeItem, chatLocal)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BotAccount, account, passwordHash)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlacedPart, templateHash, part)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LoadPlan, port, version, seconds, fieldSize, bots, classes, monsters)

void WritePlan(const LoadPlan& plan, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << nlohmann::json(plan).dump();
    if (!out) throw std::runtime_error("cannot write the bots' plan to " + file.string());
}

LoadPlan ReadPlan(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the bots' plan " + file.string());
    return nlohmann::json::parse(in).get<LoadPlan>();
}

}  // namespace qinglan::bench
