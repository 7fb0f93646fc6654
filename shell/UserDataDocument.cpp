/*
 * Parses the bytes into the caller's document, which may hold a partial tree when an error is
 * returned, so the status must be checked before reading it.
 */
#include "shell/UserDataDocument.h"

#include <string>

namespace shell {

engine::Status LoadUserDataDocument(std::span<const std::uint8_t> bytes, pugi::xml_document& document) {
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        return engine::Error{"not well-formed XML at byte " + std::to_string(parsed.offset) + ": " +
                             parsed.description()};
    }
    if (!document.child("root")) return engine::Error{"it has no \"root\" element"};
    return {};
}

}  // namespace shell
