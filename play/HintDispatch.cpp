// The hint button: refusals, the clock's first touch, then the strategy's solver task.
#include <string>

#include "engine/io/Log.h"
#include "play/GameLogicBase.h"
#include "shell/Verotile_UserData.h"

void GameLogicBase::Hint() {
    HintWith(HintMode::Enum_Smart);
}

void GameLogicBase::HintWith(HintMode mode) {
    // A second press while the fewest-moves search runs stops it.
    if (IsHintThinking()) {
        hintCancel_->store(true);
        return;
    }
    if (!IsPracticeMode() && !Verotile_UserData::IsHintsEnough()) return;
    if (!TryBeginOperation()) return;
    switch (mode) {
        case HintMode::Enum_Precisely:
            StartTask(HintPreciselyMode());
            return;
        case HintMode::Enum_QuiklyColByCol:
            StartTask(HintQuicklyColToCol());
            return;
        case HintMode::Enum_Fewest:
            StartTask(HintFewest());
            return;
        case HintMode::Enum_Smart:
            break;
        default:
            engine::Log::Error("Hint: no solver for hint mode " + std::to_string(static_cast<int>(mode)) +
                               ", the smart one answers");
            break;
    }
    StartTask(HintSmart());
}
