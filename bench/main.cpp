// qinglan-bench SCENARIO [flags]: measures one thing about the game and prints what it found as one JSON object on
// its last line. The figures are for reading, not for passing or failing.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "Scenarios.h"

int main(int argc, char** argv) {
    CLI::App bench{"Qinglan's benchmarks: each scenario prints one JSON object as its last line.", "qinglan-bench"};
    bench.require_subcommand(1);
    qinglan::bench::AddSaveScenario(bench);
    qinglan::bench::AddClientScenario(bench);
    qinglan::bench::AddLoadScenario(bench);
    qinglan::bench::AddMonstersScenario(bench);
    try {
        bench.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        return bench.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "qinglan-bench: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
