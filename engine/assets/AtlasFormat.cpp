/*
 * Writes and reads the text table that places sprites on atlas pages. Parsing cuts the text into
 * lines, each line into five tab-separated fields and the numeric fields into space-separated
 * numbers, using Split at each level. One bad line rejects the whole table, so a caller never gets
 * part of one.
 */
#include "engine/assets/AtlasFormat.h"

#include <sstream>

#include "engine/base/ParseNumber.h"

namespace engine {
namespace {

// The parts are views into text, which must outlive them. Separators are not merged: "a\n" split
// at the newline gives "a" and an empty part, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

template <typename Number>
bool ParseNumbers(std::string_view field, std::span<Number> out) {
    const std::vector<std::string_view> parts = Split(field, ' ');
    // The count must match exactly, so "1  2" with two spaces splits into three parts and fails.
    if (parts.size() != out.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Result<Number> number = [&] {
            if constexpr (std::is_floating_point_v<Number>) {
                return ParseFloat<Number>(parts[i]);
            } else {
                return ParseInt<Number>(parts[i]);
            }
        }();
        if (!number) return false;
        out[i] = *number;
    }
    return true;
}

}  // namespace

std::string FormatAtlasTable(std::span<const AtlasSpriteRecord> records) {
    std::ostringstream out;
    for (const AtlasSpriteRecord& record : records) {
        out << record.name << '\t' << record.page << '\t' << record.rect.x << ' ' << record.rect.y << ' '
            << record.rect.width << ' ' << record.rect.height << '\t' << record.pivot.x << ' ' << record.pivot.y << '\t'
            << record.border.left << ' ' << record.border.bottom << ' ' << record.border.right << ' '
            << record.border.top << '\n';
    }
    return out.str();
}

Result<std::vector<AtlasSpriteRecord>> ParseAtlasTable(std::string_view text) {
    std::vector<AtlasSpriteRecord> records;
    int lineNumber = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Blank lines are counted too, so the number in the error matches the table's own lines.
        ++lineNumber;
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Split(line, '\t');
        AtlasSpriteRecord record;
        int rect[4];
        float pivot[2];
        float border[4];
        // The order of the tests matters: the field count is known before a field is indexed, and
        // rect is filled before its width and height are read. A negative x or y passes here and
        // is refused by LoadSpriteAtlas, which knows the page.
        if (fields.size() != 5 || fields[0].empty() || fields[1].empty() || !ParseNumbers<int>(fields[2], rect) ||
            !ParseNumbers<float>(fields[3], pivot) || !ParseNumbers<float>(fields[4], border) || rect[2] < 0 ||
            rect[3] < 0) {
            return Error{"sprite table line " + std::to_string(lineNumber) + " is malformed"};
        }
        record.name = fields[0];
        record.page = fields[1];
        record.rect = {rect[0], rect[1], rect[2], rect[3]};
        record.pivot = {pivot[0], pivot[1]};
        record.border = {border[0], border[1], border[2], border[3]};
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace engine
