// Stand-ins for members whose real versions are on their way; each goes when its
// implementation lands.
#include "play/GameLogicBase.h"

// History, hints, playback, clock and counters.
void GameLogicBase::AddMove(core::Move move) {
    mLevelData.mUserMoveList.push_back(move);
}
void GameLogicBase::RemoveLastMove() {
    if (static_cast<int>(mLevelData.mUserMoveList.size()) > mLevelData.mDisruptMoveCount) {
        mLevelData.mUserMoveList.pop_back();
    }
}
void GameLogicBase::UndoMove() {}
void GameLogicBase::Hint() {}
engine::Task GameLogicBase::HintSmart() {
    co_await engine::NextFrame();
}
void GameLogicBase::OnSolutionFound(core::Solution /*solution*/, MoveOprerationType /*opr*/) {}
engine::Task GameLogicBase::DoSolution(core::Solution /*solution*/, MoveOprerationType /*opr*/) {
    co_await engine::NextFrame();
}
void GameLogicBase::UpdateMoveText() {}
std::string GameLogicBase::GetTimeStringFromValue(float /*v*/, bool /*isHMS*/) {
    return {};
}
std::string GameLogicBase::GetLevelTypeString(core::LevelType t) {
    return std::to_string(static_cast<int>(t)) + "x" + std::to_string(static_cast<int>(t));
}
void GameLogicBase::ShowInterstitialAd() {}
