// The operator's log. Every entry is one line, whatever a client put into its text.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace qinglan {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel level, const std::string& line)>;

    // Writes time-stamped lines to the standard output.
    static Sink ConsoleSink();

    explicit Log(Sink sink) : _sink(std::move(sink)) {}

    bool enabled = true;

    template <class... Args>
    void Info(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(LogLevel::Info, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void Warning(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(LogLevel::Warning, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void Error(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(LogLevel::Error, format, fmt::make_format_args(args...));
    }

private:
    void Write(LogLevel level, fmt::string_view format, fmt::format_args args) const;

    Sink _sink;
};

}  // namespace qinglan
