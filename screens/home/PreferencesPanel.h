#pragma once

#include "screens/UiBuilder.h"

class PreferencesController;

// The preferences panel and its clear-my-data confirmation over a dimmed screen, both
// hidden; returns their controller.
PreferencesController* BuildPreferencesPanel(UiBuilder& b, engine::GameObject* canvas);
