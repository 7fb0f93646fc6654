#pragma once

#include "screens/UiBuilder.h"

class DailyController;

// The daily panel over a dimmed screen, hidden, opened by `entry` (a round button that
// shows the day of the month); returns its controller.
DailyController* BuildDailyPanel(UiBuilder& b, engine::GameObject* canvas, engine::GameObject* entry);
