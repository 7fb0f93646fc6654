// The hint button: refusals, the clock's first touch, then the smart solver.
#include "play/GameLogicBase.h"
#include "shell/Game.h"
#include "shell/Verotile_UserData.h"

void GameLogicBase::Hint() {
    if (!Game::mIsReady || mOprLocked) return;
    if (!IsPracticeMode() && !Verotile_UserData::IsHintsEnough()) return;
    if (mGameStatus == GameStatus::Enum_Ready) {
        SetGameStatus(GameStatus::Enum_Running);
    } else if (mGameStatus != GameStatus::Enum_Running) {
        return;
    }
    StartTask(HintSmart());
}
