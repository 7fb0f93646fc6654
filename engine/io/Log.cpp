/*
 * Turns each message into printable text, then, under a single mutex, echoes it to stderr and adds
 * it to a bounded buffer. Searches and copies of the buffer take the same mutex, as do clearing it
 * and switching the echo. What is stored and searched is the escaped text, not the raw message.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace engine {
namespace {

// Once the buffer is full, each new line pushes out the oldest, so searches cover the latest 4096
// lines.
constexpr std::size_t kMaxBufferedLines = 4096;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Length of the valid UTF-8 sequence of a printable character at the start of `text`, or 0.
std::size_t PrintableLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is rejected as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code < 0xA0) return 0;  // C1 control characters
    return length;
}

}  // namespace

// Line breaks and tabs are escaped too, so a message with a newline stays on one line, as
// "a\x0Ab". A backslash passes unchanged, so the result cannot be turned back into the original
// with certainty.
std::string PrintableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = PrintableLength(text.substr(at)); length > 0) {
            shown.append(text.substr(at, length));
            at += length;
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Advances by a single byte, so a valid character right after a damaged one is still
        // shown.
        const auto byte = static_cast<unsigned char>(text[at++]);
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0x0F];
    }
    return shown;
}

namespace {

void Write(LogLevel level, std::string_view raw) {
    // Done before the lock is taken, so other threads do not wait for the conversion.
    const std::string text = PrintableText(raw);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Read at the first line written and then kept; later changes to the environment have no
    // effect.
    static const bool kEchoDebug = std::getenv("VEROTILE_DEBUG") != nullptr;
    if (state.echo && (level != LogLevel::Debug || kEchoDebug)) {
        const char* tag = level == LogLevel::Error ? "[error]" : level == LogLevel::Info ? "[info] " : "[debug]";
        std::fprintf(stderr, "%s %.*s\n", tag,
                     static_cast<int>(text.size()), text.data());
    }
    state.lines.push_back({level, text});
    if (state.lines.size() > kMaxBufferedLines) state.lines.pop_front();
}

// The fragment is compared with escaped text, so one that contains a raw newline never matches. An
// empty fragment matches as soon as a line of the wanted level is buffered.
bool Find(std::string_view fragment, bool errorsOnly) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return std::any_of(state.lines.begin(), state.lines.end(), [&](const LogLine& line) {
        return (!errorsOnly || line.level == LogLevel::Error) &&
               line.text.find(fragment) != std::string::npos;
    });
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Returns a copy, which stays valid when other threads log or clear.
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
