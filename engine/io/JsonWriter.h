#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Builds JSON text value by value; commas and colons are placed by the writer. Strings
// are escaped: quotes, backslashes and control characters, and bytes that are not UTF-8
// become U+FFFD, so any input gives valid JSON.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Inside an object, before each value.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(std::int64_t value);
    // The shortest text that reads back as the same double; not-a-number and infinities as null.
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);

    const std::string& text() const { return out_; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string out_;
    std::vector<bool> hasItems_;  // one per open object or array
    bool afterKey_ = false;
};

// The string as a JSON string literal, quotes included.
std::string JsonQuoted(std::string_view text);

}  // namespace engine
