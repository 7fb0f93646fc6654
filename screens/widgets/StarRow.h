#pragma once

#include "engine/scene/GameObject.h"

// A row of three stars named "1" to "3": the first `count` filled amber, the rest empty.
void FillStarRow(engine::GameObject* row, int count);
