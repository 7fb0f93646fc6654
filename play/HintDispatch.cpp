// The hint button: refusals and the clock's first touch, then the hint runner's task.
#include "play/GameLogicBase.h"
#include "shell/Verotile_UserData.h"

void GameLogicBase::Hint() {
    HintWith(HintMode::Enum_Smart);
}

void GameLogicBase::HintWith(HintMode mode) {
    // A second press while the fewest-moves search runs stops it.
    if (hints_.CancelThinking()) return;
    if (!IsPracticeMode() && !Verotile_UserData::IsHintsEnough()) return;
    if (!TryBeginOperation()) return;
    StartTask(hints_.Run(mode));
}

engine::Task GameLogicBase::HintSmart() {
    return hints_.Smart();
}

engine::Task GameLogicBase::HintPreciselyMode() {
    return hints_.Precise();
}

engine::Task GameLogicBase::HintQuicklyColToCol() {
    return hints_.Columns();
}

engine::Task GameLogicBase::HintFewest() {
    return hints_.Fewest();
}

void GameLogicBase::SetHintPlanAhead(bool on) {
    hints_.SetPlanAhead(on);
    if (on) StartTask(hints_.PlanAhead());
}

void GameLogicBase::OnBoardChanged() {
    if (hints_.BoardChanged()) StartTask(hints_.PlanAhead());
}
