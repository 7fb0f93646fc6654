// Stand-ins for members whose real versions are on their way; each goes when its
// implementation lands.
#include "play/GameLogicBase.h"

// Hints.
engine::Task GameLogicBase::HintSmart() {
    co_await engine::NextFrame();
}
