#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"

namespace engine {

// Nothing when the file cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path);
std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> bytes);

}  // namespace engine
