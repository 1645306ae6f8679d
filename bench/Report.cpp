/*
 * Gathers a scenario's figures into one JSON object and computes them from samples, the steady
 * clock and the process status that Linux keeps under /proc.
 */
#include "Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace qinglan::bench {

Report& Report::AddMilliseconds(std::string_view key, double milliseconds) {
    return Add(key, std::round(milliseconds * 1000) / 1000);
}

void Report::Print() const {
    fmt::print("{}\n", _fields.dump());
    std::fflush(stdout);
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    // Five samples at 0.5 give ceil(2.5) = rank 3, so index 2; the lower clamp keeps rank 0 from
    // wrapping around.
    const size_t index = std::clamp<size_t>(rank, 1, samples.size()) - 1;
    std::ranges::nth_element(samples, samples.begin() + static_cast<std::ptrdiff_t>(index));
    return samples[index];
}

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    // stod skips the blanks and stops before "kB"; without such a line the result is 0.
    for (std::string line; std::getline(status, line);) {
        // "VmHWM:     123456 kB"
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace qinglan::bench
