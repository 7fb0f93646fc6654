// The fewest-moves hint: the kept plan when the board is the one it was made for,
// otherwise a search on a worker thread that no frame waits for in a window run, or in
// slices between frames where there are no threads.
#include <memory>
#include <string>

#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "play/FewestSlices.h"
#include "play/GameLogicBase.h"

// The hint button's own label, or the caption beside it ("HintText" for "HintButton").
engine::Text* GameLogicBase::HintLabel() const {
    engine::GameObject* button = mHintButton.get();
    if (button == nullptr) return nullptr;
    if (auto* own = button->GetComponentInChildren<engine::Text>(true)) return own;
    engine::GameObject* parent = button->parent();
    const std::string& name = button->name();
    const std::string caption = name.substr(0, name.rfind("Button")) + "Text";
    engine::GameObject* beside = parent != nullptr ? parent->FindChild(caption) : nullptr;
    return beside != nullptr ? beside->GetComponent<engine::Text>() : nullptr;
}

void GameLogicBase::ShowThinking(int frame, const std::string& label) {
    engine::Text* text = HintLabel();
    if (text == nullptr) return;
    text->text = frame < 0 ? label : std::string(static_cast<std::size_t>(1 + frame / 8 % 3), '.');
}

engine::Task GameLogicBase::HintFewest() {
    co_await engine::NextFrame();
    if (!IsOperationOpen()) co_return;
    const core::Board* built = BoardToSolve("HintFewest");
    if (built == nullptr) co_return;
    // A copy: the board may change while the search runs.
    const core::Board board = *built;
    if (board.IsWhole()) co_return;
    if (!fewestHints_.HasPlanFor(board)) {
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        hintCancel_ = cancel;
        const solver::SearchBudget budget{solver::HintNodeBudget(board.mSize), cancel.get()};
        // The moves that made this board, shuffle first, taken back: the plan to beat.
        play::FewestOffFrame search(board, budget, cancel, fewestInSlices_,
                                    solver::RouteBack(mLevelData.mUserMoveList));
        const play::CancelOnExit guard{cancel};
        const engine::Text* text = HintLabel();
        const std::string label = text != nullptr ? text->text : std::string();
        for (int frame = 0; !search.Step(); ++frame) {
            ShowThinking(frame, label);
            co_await engine::NextFrame();
        }
        ShowThinking(-1, label);
        if (hintCancel_ == cancel) hintCancel_.reset();
        solver::FewestPlan plan = search.TakePlan();
        if (plan.cancelled) {
            engine::Log::Info("HintFewest: the search was cancelled");
            co_return;
        }
        if (mBoard != board) {
            engine::Log::Info("HintFewest: the board changed during the search");
            co_return;
        }
        engine::Log::Info("HintFewest: " + std::to_string(plan.moves.size()) + " moves planned in " +
                          std::to_string(plan.nodes) + " search nodes");
        if (auto error = fewestHints_.SetPlan(board, std::move(plan.moves))) engine::Log::Error(error->text);
        if (!IsOperationOpen()) co_return;
    }
    PlayHint(fewestHints_.Take(board));
}
