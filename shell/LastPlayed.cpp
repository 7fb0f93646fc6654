/*
 * Turns a board size and a level into one line of text and back, and keeps that line in a file in
 * the data folder. Storing loads the file first, so what is already there passes the decoder's
 * range checks before it is compared.
 */
#include "shell/LastPlayed.h"

#include <string_view>

#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "shell/StoredFile.h"

namespace shell {
namespace {

std::string PathOfLastPlayed() { return engine::JoinPath(engine::DataFolder::Path(), kLastPlayedFileName); }

}  // namespace

std::string EncodeLastPlayed(LastPlayed last) {
    return std::to_string(last.size) + " " + std::to_string(last.level) + "\n";
}

engine::Result<LastPlayed> DecodeLastPlayed(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::size_t space = text.find(' ');
    // Without a space this takes the whole text as the size, and the missing level then fails the
    // check below.
    const auto size = engine::ParseInt<int>(text.substr(0, space));
    const auto level = space == std::string_view::npos ? engine::Result<int>(engine::Error{"no level"})
                                                       : engine::ParseInt<int>(text.substr(space + 1));
    if (!size || !level || *size < 3 || *size > 9 || *level <= 0)
        return engine::Error{"\"" + std::string(text.substr(0, 40)) + "\" is not a size and a level"};
    return LastPlayed{*size, *level};
}

void StoreLastPlayed(LastPlayed last) {
    const std::optional<LastPlayed> stored = LoadLastPlayed();
    // An empty optional differs from any value, so a missing or damaged file is written too; an
    // unchanged pair costs no write.
    if (stored != last) SaveStoredFile(PathOfLastPlayed(), EncodeLastPlayed(last));
}

std::optional<LastPlayed> LoadLastPlayed() {
    StoredFile<LastPlayed> stored = LoadStoredFile(PathOfLastPlayed(), DecodeLastPlayed);
    return stored.value;
}

}  // namespace shell
