#pragma once

#include <string>

#include "engine/base/Result.h"

namespace gallery {

// Stores a picked picture as the game's own files: `large` its centred square as PNG (the
// board cuts square blocks), `small` its thumbnail. The picked file is only read, never
// moved, changed or removed. A stop at any point leaves both new files or neither
// picture file; a file that does not decode leaves nothing.
engine::Status StorePicture(const std::string& picked, const std::string& large, const std::string& small);

}  // namespace gallery
