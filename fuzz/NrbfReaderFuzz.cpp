#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "shell/StoredRecords.h"

// Any input: the reader and every stored-shape decoder must answer without a crash,
// a leak or undefined behaviour. A stream that reads must also survive a rewrite:
// what the writer makes of it reads back, and rewriting that gives the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto read = engine::nrbf::Read(bytes);
    if (read) {
        const std::vector<std::uint8_t> written = engine::nrbf::Write(*read);
        const auto again = engine::nrbf::Read(written);
        if (!again || engine::nrbf::Write(*again) != written) __builtin_trap();
    }
    (void)shell::DecodeLevelData(bytes);
    (void)shell::DecodeMoveList(bytes);
    (void)shell::DecodeIntList(bytes);
    (void)shell::DecodeInt(bytes);
    (void)shell::DecodeUserData(bytes);
    (void)shell::DecodeSetting(bytes);
    return 0;
}
