/*
 * Offers four synthesizers without parameters, each rendering one complete clip of samples.
 */
#pragma once

#include "tools/make-assets/sounds/Sounds.h"

namespace art {

PcmClip SynthesizeClick();
PcmClip SynthesizeMove();
PcmClip SynthesizeWin();
PcmClip SynthesizeMusic();

}  // namespace art
