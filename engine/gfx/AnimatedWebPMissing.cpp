// The build without libwebp (the browser): animations are not written.
#include "engine/gfx/AnimatedWebP.h"

namespace engine {

bool CanEncodeAnimatedWebP() { return false; }

Result<std::vector<std::uint8_t>> EncodeAnimatedWebP(int, int, int, float, const AnimationFrameSource&,
                                                     const std::function<void(int)>&) {
    return Error{"this build writes no animations"};
}

}  // namespace engine
