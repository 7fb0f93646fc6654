/*
 * Gathers payloads in memory and lays out header, index and payloads in one buffer. Add fixes the
 * names and sizes, so Bytes can work out each offset before it writes a payload, and it can be
 * called again without changing the writer. Write hands the buffer to WriteFileAtomically.
 */
#include "engine/assets/BundleWriter.h"

#include <algorithm>

#include "engine/io/Log.h"

namespace engine {
namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

bool BundleWriter::Add(std::string name, AssetType type, std::vector<std::uint8_t> payload) {
    // Looks through the entries added so far, because ReadBundleIndex refuses a whole file over
    // one repeated name. It has to run before name is moved from.
    const bool taken = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Pending& pending) { return pending.entry.name == name; });
    if (name.empty() || name.size() > bundle_format::kMaxNameBytes || taken) {
        Log::Error("bundle entry name \"" + name + "\" is empty, too long or taken");
        return false;
    }
    Pending pending;
    pending.entry.name = std::move(name);
    pending.entry.type = type;
    pending.entry.size = payload.size();
    pending.payload = std::move(payload);
    entries_.push_back(std::move(pending));
    return true;
}

bool BundleWriter::AddText(std::string name, std::string_view text) {
    return Add(std::move(name), AssetType::Text, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> BundleWriter::Bytes() const {
    std::uint64_t offset = bundle_format::kHeaderBytes;
    // The index stores offsets from the start of the file, so its own length must be known first.
    // For one entry named "a" with 3 bytes, 16 + 20 puts the payload at 36 and the file ends at
    // 39.
    for (const Pending& pending : entries_) offset += 1 + 2 + pending.entry.name.size() + 8 + 8;

    std::vector<std::uint8_t> out(bundle_format::kMagic.begin(), bundle_format::kMagic.end());
    PutLittleEndian(out, bundle_format::kVersion, 4);
    PutLittleEndian(out, entries_.size(), 4);
    for (const Pending& pending : entries_) {
        out.push_back(static_cast<std::uint8_t>(pending.entry.type));
        PutLittleEndian(out, pending.entry.name.size(), 2);
        out.insert(out.end(), pending.entry.name.begin(), pending.entry.name.end());
        PutLittleEndian(out, offset, 8);
        PutLittleEndian(out, pending.payload.size(), 8);
        offset += pending.payload.size();
    }
    // Must follow the same order as the index loop, which assigned the offsets on that basis.
    for (const Pending& pending : entries_) out.insert(out.end(), pending.payload.begin(), pending.payload.end());
    return out;
}

Status BundleWriter::Write(const std::string& path) const { return WriteFileAtomically(path, Bytes()); }

}  // namespace engine
