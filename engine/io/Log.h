#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The text with what is not printable UTF-8 written as \xNN: bytes of damaged files
// must not reach a terminal or a log reader raw. Every log line goes through it.
std::string PrintableText(std::string_view text);

// The engine log: every line goes to stderr and into a bounded in-memory
// buffer that tests and developer tools can read. Safe to call from any thread.
class Log {
public:
    // Detail for developers: buffered, but echoed to stderr only when VEROTILE_DEBUG is set.
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view fragment);
    static bool ContainsError(std::string_view fragment);
    static void Clear();
    // Quiet mode keeps lines out of stderr (the buffer still fills); headless test runs use it.
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
