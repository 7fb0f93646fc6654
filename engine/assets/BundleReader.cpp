/*
 * Checks a bundle's index and turns it into entries, expecting that the file may be damaged. The
 * header comes first, then the records in file order through a cursor, and last a pass over the
 * payload ranges, which needs the full list. Later steps rely on limits proved by earlier ones, so
 * the order of the checks matters.
 */
#include "engine/assets/BundleFormat.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace engine {
namespace {

// Starts from the highest byte, so the bytes 34 12 (hex) give 0x1234 whatever the byte order of
// the machine.
std::uint64_t LittleEndian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool KnownType(std::uint8_t type) {
    // A plain range test works because the AssetType values run from 1 to 4 without a gap; a type
    // added after Atlas needs the upper bound moved.
    return type >= static_cast<std::uint8_t>(AssetType::Image) && type <= static_cast<std::uint8_t>(AssetType::Atlas);
}

// Reads the index records one after the other, never past the end of the file.
class IndexCursor {
public:
    explicit IndexCursor(ByteSource& source) : source_(source) {}

    bool Take(std::size_t count, std::uint8_t* out) {
        // The first test keeps the subtraction in the second from wrapping below zero. The
        // position moves on only after a complete read.
        if (count > source_.size() || at_ > source_.size() - count) return false;
        if (!source_.Read(at_, {out, count})) return false;
        at_ += count;
        return true;
    }
    std::uint64_t position() const { return at_; }

private:
    ByteSource& source_;
    std::uint64_t at_ = 0;
};

}  // namespace

std::optional<std::vector<BundleEntry>> ReadBundleIndex(ByteSource& source, std::string& error) {
    using namespace bundle_format;
    IndexCursor cursor(source);
    std::uint8_t header[kHeaderBytes];
    if (!cursor.Take(kHeaderBytes, header)) {
        error = "file of " + std::to_string(source.size()) + " bytes is too short for a bundle header";
        return std::nullopt;
    }
    if (std::memcmp(header, kMagic.data(), kMagic.size()) != 0) {
        error = "not an asset bundle (wrong magic)";
        return std::nullopt;
    }
    const auto version = static_cast<std::uint32_t>(LittleEndian(header + 8, 4));
    if (version != kVersion) {
        error = "bundle version " + std::to_string(version) + " is not supported";
        return std::nullopt;
    }
    const auto count = static_cast<std::uint32_t>(LittleEndian(header + 12, 4));
    // Keeps a damaged count from reserving memory for records the file cannot hold. The header has
    // been read, so the subtraction cannot wrap: a file of 56 bytes leaves 40, room for at most
    // two records of 20.
    if (count > kMaxEntries || count > (source.size() - kHeaderBytes) / kMinEntryBytes) {
        error = "entry count " + std::to_string(count) + " does not fit the file";
        return std::nullopt;
    }

    std::vector<BundleEntry> entries;
    entries.reserve(count);
    std::unordered_set<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i) + ": ";
        std::uint8_t head[3];
        if (!cursor.Take(sizeof head, head)) {
            error = where + "index is truncated";
            return std::nullopt;
        }
        if (!KnownType(head[0])) {
            error = where + "unknown type " + std::to_string(head[0]);
            return std::nullopt;
        }
        const auto nameLength = static_cast<std::size_t>(LittleEndian(head + 1, 2));
        if (nameLength == 0 || nameLength > kMaxNameBytes) {
            error = where + "name length " + std::to_string(nameLength) + " is outside 1 to 255";
            return std::nullopt;
        }
        BundleEntry entry;
        entry.type = static_cast<AssetType>(head[0]);
        entry.name.resize(nameLength);
        std::uint8_t place[16];
        if (!cursor.Take(nameLength, reinterpret_cast<std::uint8_t*>(entry.name.data())) ||
            !cursor.Take(sizeof place, place)) {
            error = where + "index is truncated";
            return std::nullopt;
        }
        entry.offset = LittleEndian(place, 8);
        entry.size = LittleEndian(place + 8, 8);
        // Compared by subtraction because offset + size could wrap around 64 bits and look small.
        if (entry.offset > source.size() || entry.size > source.size() - entry.offset) {
            error = where + "\"" + entry.name + "\" lies outside the file";
            return std::nullopt;
        }
        if (!names.insert(entry.name).second) {
            error = where + "name \"" + entry.name + "\" appears twice";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }

    // Payloads follow the index and never share bytes.
    std::vector<const BundleEntry*> byOffset;
    for (const BundleEntry& entry : entries) {
        // Empty payloads own no bytes, and BundleWriter gives one the same offset as the entry
        // after it, so they are left out of the overlap test.
        if (entry.size > 0) byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const BundleEntry* a, const BundleEntry* b) { return a->offset < b->offset; });
    std::uint64_t end = cursor.position();
    for (const BundleEntry* entry : byOffset) {
        // In offset order, comparing with the end of the previous payload is enough. With the
        // index ending at 100, a first payload at 100 is accepted and one at 99 is refused.
        if (entry->offset < end) {
            error = "\"" + entry->name + "\" overlaps the index or another entry";
            return std::nullopt;
        }
        end = entry->offset + entry->size;
    }
    return entries;
}

}  // namespace engine
