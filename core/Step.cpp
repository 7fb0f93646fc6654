#include "core/Step.h"

namespace core {

void Step::Clear() {
    mIndex = 0;
    mPos = {};
    mMoveList.clear();
}

std::string Step::ToStepString() const {
    std::string text = "[" + std::to_string(mPos.x + 1) + "," + std::to_string(mPos.y + 1) + "]: ";
    for (const engine::Vector2Int& move : mMoveList)
        text += "(" + std::to_string(move.x) + ", " + std::to_string(move.y) + "),";
    return text;
}

void Solution::AddStep(Step step) {
    mStepList.push_back(std::move(step));
}

std::string Solution::ToSolutionString() const {
    std::string text;
    for (const Step& step : mStepList) text += step.ToStepString() + "; ";
    return text;
}

}  // namespace core
