/*
 * Formats log messages and hands them to a sink, here a coloured console one built on spdlog.
 */
#include "platform/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>
#include <memory>

#include "platform/base/Text.h"

namespace qinglan {

Log::Sink Log::ConsoleSink() {
    auto logger = std::make_shared<spdlog::logger>("qinglan", std::make_shared<spdlog::sinks::stdout_color_sink_st>());
    logger->set_pattern("%Y-%m-%d %H:%M:%S %^%l%$: %v");
    logger->flush_on(spdlog::level::info);
    return [logger](LogLevel level, const std::string& line) {
        // Indexed by LogLevel's numeric value, so both must keep the same order: info, warning,
        // error.
        constexpr std::array levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
        logger->log(levels[static_cast<size_t>(level)], spdlog::string_view_t{line});
    };
}

void Log::Write(LogLevel level, fmt::string_view format, fmt::format_args args) const {
    // Formatting happens only when logging is enabled and a sink is set.
    if (enabled && _sink) _sink(level, OnOneLine(fmt::vformat(format, args)));
}

}  // namespace qinglan
