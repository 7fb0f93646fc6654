#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/io/AtomicFile.h"

namespace engine {

// Collects named payloads and lays them out as a bundle file, in the order added.
class BundleWriter {
public:
    // False (and an error line) for an empty, overlong or repeated name.
    bool Add(std::string name, AssetType type, std::vector<std::uint8_t> payload);
    bool AddText(std::string name, std::string_view text);

    std::vector<std::uint8_t> Bytes() const;
    Status Write(const std::string& path) const;

private:
    struct Pending {
        BundleEntry entry;
        std::vector<std::uint8_t> payload;
    };
    std::vector<Pending> entries_;
};

}  // namespace engine
