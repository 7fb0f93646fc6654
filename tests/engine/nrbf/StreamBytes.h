#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Hand-made streams, record by record, for cases the formatter itself never writes.
struct StreamBytes {
    std::vector<std::uint8_t> bytes;

    StreamBytes& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    StreamBytes& Str(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));  // short texts only
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    // ArraySingleObject with its id and length; the elements follow.
    StreamBytes& ObjectArray(std::int32_t id, std::int32_t length) { return U8(16).I32(id).I32(length); }
    StreamBytes& Ref(std::int32_t id) { return U8(9).I32(id); }
    StreamBytes& End() { return U8(11); }
};
