// What a scenario measured: one JSON object, printed as the last line of its output so that a script can read it, and
// the few figures that every scenario takes of its samples and its process.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace qinglan::bench {

class Report {
public:
    template <class T>
    Report& Add(std::string_view key, const T& value) {
        _fields[std::string{key}] = value;
        return *this;
    }

    // Rounded to a thousandth, which is all a millisecond figure needs.
    Report& AddMilliseconds(std::string_view key, double milliseconds);

    // On the last line of standard output.
    void Print() const;

private:
    nlohmann::ordered_json _fields = nlohmann::ordered_json::object();
};

// The sample below which `fraction` of them lie (nearest rank); 0 for no samples.
double Percentile(std::vector<double> samples, double fraction);

// The most memory the process has held at once, in MB of resident pages.
double PeakResidentMegabytes();

// Milliseconds on the steady clock since `start`.
double MillisecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace qinglan::bench
