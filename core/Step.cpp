/*
 * Collects the steps of a solution and prints them as readable text, each step formatting its own
 * cell and moves and the solution joining the results.
 */
#include "core/Step.h"

namespace core {

void Step::Clear() {
    mIndex = 0;
    mPos = {};
    mMoveList.clear();
}

std::string Step::ToStepString() const {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + string.
    std::string text = "[";
    text += std::to_string(mPos.x + 1);
    text += ",";
    text += std::to_string(mPos.y + 1);
    text += "]: ";
    for (const engine::Vector2Int& move : mMoveList) {
        text += "(";
        text += std::to_string(move.x);
        text += ", ";
        text += std::to_string(move.y);
        text += "),";
    }
    return text;
}

void Solution::AddStep(Step step) {
    mStepList.push_back(std::move(step));
}

std::string Solution::ToSolutionString() const {
    std::string text;
    // Each move already ends in a comma, so a step prints as "[1,1]: (1, 0),; ".
    for (const Step& step : mStepList) text += step.ToStepString() + "; ";
    return text;
}

}  // namespace core
