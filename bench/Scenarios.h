// Each scenario adds itself to the program as a subcommand with its own flags.
#pragma once

namespace CLI {
class App;
}

namespace qinglan::bench {

void AddSaveScenario(CLI::App& bench);
void AddClientScenario(CLI::App& bench);
void AddLoadScenario(CLI::App& bench);
void AddMonstersScenario(CLI::App& bench);

}  // namespace qinglan::bench
