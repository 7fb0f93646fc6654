#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The asset bundle file, all numbers little-endian:
//   magic "VTBUNDLE", u32 version, u32 entry count,
//   per entry: u8 type, u16 name length, name (UTF-8), u64 offset, u64 size,
//   then the payloads, each at its offset from the start of the file.
namespace engine {

enum class AssetType : std::uint8_t {
    Image = 1,  // PNG bytes
    Text = 2,   // UTF-8 text
    Audio = 3,  // WAV bytes
    Atlas = 4,  // sprite table of an atlas, see AtlasFormat.h
};

struct BundleEntry {
    std::string name;
    AssetType type = AssetType::Text;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

namespace bundle_format {
inline constexpr std::string_view kMagic = "VTBUNDLE";
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderBytes = 16;
inline constexpr std::size_t kMaxNameBytes = 255;
inline constexpr std::uint32_t kMaxEntries = 65536;
// The smallest index record: type, name length, a one-byte name, offset, size.
inline constexpr std::size_t kMinEntryBytes = 1 + 2 + 1 + 8 + 8;
}  // namespace bundle_format

// Where the reader takes the file's bytes from: the file itself, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // False when the range cannot be read completely.
    virtual bool Read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

// Reads and checks the index: the magic, the version, every name (present, at most
// 255 bytes, unique), every type, and every payload inside the file, after the index
// and overlapping no other. Nothing on any failure, with the reason in error.
std::optional<std::vector<BundleEntry>> ReadBundleIndex(ByteSource& source, std::string& error);

}  // namespace engine
