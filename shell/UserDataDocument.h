#pragma once

#include <cstdint>
#include <span>

#include <pugixml.hpp>

#include "engine/base/Result.h"

namespace shell {

// How the game reads the user data document: well-formed XML, in any encoding the
// parser recognises (UTF-8, UTF-16, UTF-32, with or without a byte-order mark), with a
// "root" element. A document that fails is set aside whole; the error says why.
engine::Status LoadUserDataDocument(std::span<const std::uint8_t> bytes, pugi::xml_document& document);

}  // namespace shell
