#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kMaxBufferedLines = 4096;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    state.lines.push_back({level, std::string(text)});
    if (state.lines.size() > kMaxBufferedLines) state.lines.pop_front();
}

bool Find(std::string_view fragment, bool errorsOnly) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return std::any_of(state.lines.begin(), state.lines.end(), [&](const LogLine& line) {
        return (!errorsOnly || line.level == LogLevel::Error) &&
               line.text.find(fragment) != std::string::npos;
    });
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return {state.lines.begin(), state.lines.end()};
}

bool Log::Contains(std::string_view fragment) { return Find(fragment, false); }
bool Log::ContainsError(std::string_view fragment) { return Find(fragment, true); }

void Log::Clear() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.lines.clear();
}

void Log::SetEchoToStderr(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
