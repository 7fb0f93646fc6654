#pragma once

#include <vector>

#include "screens/UiBuilder.h"
#include "shell/SolveStats.h"

class StatisticsController;

// The statistics panel over a dimmed screen, hidden; returns its controller.
StatisticsController* BuildStatisticsPanel(UiBuilder& b, engine::GameObject* canvas);
// A new list of cards, one per size, in the panel's scroll view; the old one goes.
void FillStatistics(UiBuilder& b, engine::GameObject* view, const std::vector<shell::SizeStats>& stats);
