#pragma once

#include <optional>
#include <string>

#include "engine/assets/BundleFormat.h"

namespace engine {

// How long a WAV file plays, from its format and the size of its samples: a few dozen bytes
// read, nothing decoded. Nothing (and the reason in error) when the header is damaged or the
// samples run past the end of the file.
std::optional<double> ReadWavLength(ByteSource& wav, std::string& error);

}  // namespace engine
