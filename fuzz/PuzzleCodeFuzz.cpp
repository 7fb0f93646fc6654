#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/PuzzleCode.h"

// Any text a player may type: the decoder answers without a crash, and a code it reads
// writes back to a code that reads as the same puzzle.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = core::DecodePuzzleCode(text);
    if (const auto* code = std::get_if<core::PuzzleCode>(&decoded)) {
        const auto written = core::EncodePuzzleCode(*code);
        if (!written) {
            // Only a picture number the encoder refuses (0) may read.
            if (code->source != core::PictureSource::BuiltIn || code->picture != 0) __builtin_trap();
            return 0;
        }
        const auto again = core::DecodePuzzleCode(*written);
        if (!std::holds_alternative<core::PuzzleCode>(again) || std::get<core::PuzzleCode>(again) != *code) __builtin_trap();
    }
    return 0;
}
