// The move counter, the clock, the level type text and the advert hook.
#include <algorithm>
#include <string>

#include "core/TimeString.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/GameLogicBase.h"
#include "services/AdsController.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"

namespace {
// Sets how often the label and the saved time are refreshed. The time is worked out from the world
// clock on each pass, so the length of the wait adds no drift.
constexpr double kClockRefreshSeconds = 0.1;
}

void GameLogicBase::UpdateMoveText() {
    engine::GameObject* label = mMoveText.get();
    auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    // Without the label this returns early, and the undo and redo buttons below keep their state
    // too.
    if (text == nullptr) return;
    text->text = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_MOVES) +
                 std::to_string(PlayerMoveCount());
    if (engine::GameObject* undo = mUndoButton.get()) {
        if (auto* button = undo->GetComponent<engine::Button>()) button->interactable = PlayerMoveCount() > 0;
    }
    if (engine::GameObject* redo = mRedoButton.get()) {
        if (auto* button = redo->GetComponent<engine::Button>()) button->interactable = CanRedo();
    }
}

// Writes the played time to the level data and the label until the game leaves the ready and
// running states. timeBase is the time already counted: with 40, mTimeBegin at 100 and the clock
// at 112.5, the saved time is 52.5.
engine::Task GameLogicBase::RunClock(float timeBase) {
    const auto label = [this]() -> engine::Text* {
        engine::GameObject* object = mTimeText.get();
        return object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    };
    if (label() == nullptr) co_return;
    // Holds the clock back until the level is ready, since another status would end the loop below
    // on its first pass.
    co_await engine::WaitUntil([this] {
        return mGameStatus == GameStatus::Enum_Ready || mGameStatus == GameStatus::Enum_Running;
    });
    for (;;) {
        if (mGameStatus == GameStatus::Enum_Running) {
            mLevelData.mTimeSaved = timeBase + (static_cast<float>(world().time().time()) - mTimeBegin);
        } else if (mGameStatus != GameStatus::Enum_Ready) {
            // Ready keeps the loop alive without advancing the time. Other states end this
            // coroutine for good, so the clock needs a new RunClock call to go on.
            co_return;
        }
        // Looked up on each pass because the label may disappear during the wait.
        engine::Text* text = label();
        if (text == nullptr) co_return;
        text->text = LanguageManager::GetStringByKey(LanguageManager::LANGUAGE_STRING_TIME_USED) +
                     GetTimeStringFromValue(mLevelData.mTimeSaved, false);
        co_await engine::WaitSeconds(kClockRefreshSeconds);
    }
}

std::string GameLogicBase::GetTimeStringFromValue(float v, bool isHMS) {
    return core::GetTimeStringFromValue(v, isHMS);
}

std::string GameLogicBase::GetLevelTypeString(core::LevelType t) {
    // The enum's numeric value is the side of the board, so a value of 4 gives "4x4".
    const std::string side = std::to_string(static_cast<int>(t));
    return side + "x" + side;
}

void GameLogicBase::ScheduleInterstitialAd(bool showIt) {
    Game* game = Game::Instance();
    if (game == nullptr) return;
    const double now = world().time().time();
    if (now - game->mTimeOnLastInterstitialAdShown < GameConstValue::InterstitialAdIntervalInSeconds) return;
    AdsController* ads = game->mAdsController.get();
    if (ads == nullptr || !ads->IsInterstitialAdReady()) return;
    // The interval restarts here once an advert is ready, whether or not showIt asks for it to be
    // shown.
    game->mTimeOnLastInterstitialAdShown = static_cast<float>(now);
    // The string has to match the method's name, so the two must be renamed together.
    if (showIt) Invoke("ShowInterstitialAd", kInterstitialDelaySeconds);
}

void GameLogicBase::ShowInterstitialAd() {
    // Looked up again, since this runs after a delay.
    if (Game* game = Game::Instance(); game != nullptr && game->mAdsController) {
        game->mAdsController->ShowInterstitialAd();
    }
}
