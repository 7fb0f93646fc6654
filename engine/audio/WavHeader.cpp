/*
 * Works out a WAV file's playing time by walking its chunk headers. The format chunk supplies the
 * bytes per second, and the data chunk's size divided by that is the length. Other chunks are
 * stepped over unread.
 */
#include "engine/audio/WavHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

std::uint32_t Little(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant: 10 27 in hex becomes 0x2710, or 10000.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool IsTag(const std::uint8_t* bytes, const char* tag) { return std::equal(tag, tag + 4, bytes); }

}  // namespace

std::optional<double> ReadWavLength(ByteSource& wav, std::string& error) {
    std::array<std::uint8_t, 12> riff{};
    if (!wav.Read(0, riff) || !IsTag(riff.data(), "RIFF") || !IsTag(riff.data() + 8, "WAVE")) {
        error = "it is not a WAV file";
        return std::nullopt;
    }
    // The mixer reads no chunk past the end the RIFF header gives.
    const std::uint64_t end = std::min<std::uint64_t>(wav.size(), 8 + std::uint64_t{Little(riff.data() + 4, 4)});
    std::uint32_t bytesPerSecond = 0;
    // Chunks follow one another, each padded to an even size; the samples need their format first.
    for (std::uint64_t at = riff.size(); at + 8 <= end;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!wav.Read(at, chunk)) break;
        const std::uint64_t body = at + chunk.size();
        const std::uint32_t size = Little(chunk.data() + 4, 4);
        if (IsTag(chunk.data(), "fmt ")) {
            std::array<std::uint8_t, 16> format{};
            // A longer format chunk is fine, as only its first 16 bytes are read. The zero test on
            // the byte rate also keeps the division below valid.
            if (size < format.size() || !wav.Read(body, format) || Little(format.data() + 2, 2) == 0 ||
                Little(format.data() + 4, 4) == 0 || Little(format.data() + 8, 4) == 0) {
                error = "its format is damaged";
                return std::nullopt;
            }
            bytesPerSecond = Little(format.data() + 8, 4);
        } else if (IsTag(chunk.data(), "data")) {
            if (bytesPerSecond == 0) break;
            // The loop condition guarantees body <= end, so this subtraction cannot wrap.
            if (size > end - body) {
                error = "its samples run past its end";
                return std::nullopt;
            }
            // For example, 176400 bytes at 88200 a second last 2.0 seconds.
            return static_cast<double>(size) / bytesPerSecond;
        }
        // A chunk of 5 bytes with its body at 44 puts the next header at 50, after one byte of
        // padding.
        at = body + size + (size & 1u);
    }
    error = bytesPerSecond == 0 ? "it has no format before its samples" : "it has no samples";
    return std::nullopt;
}

}  // namespace engine
