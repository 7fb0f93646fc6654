#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screens/UiBuilder.h"
#include "shell/SolveStats.h"

class StatisticsController;

// The statistics panel over a dimmed screen, hidden; returns its controller.
StatisticsController* BuildStatisticsPanel(UiBuilder& b, engine::GameObject* canvas);
// A new list of cards, one per size, in the panel's scroll view; the old one goes. A size
// with a replay (by size, the newest solve's) gets a button that calls `watch` with its name.
void FillStatistics(UiBuilder& b, engine::GameObject* view, const std::vector<shell::SizeStats>& stats,
                    const std::map<int, std::string>& replays, const std::function<void(const std::string&)>& watch);
