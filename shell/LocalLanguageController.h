#pragma once

#include "engine/scene/Component.h"
#include "shell/LanguageManager.h"

// Gives the text label on its object, or else the first one among its children, the
// text of its key, once the language tables are ready. It writes the text once.
class LocalLanguageController : public engine::Component {
public:
    LanguageManager::GameLanguageString strEnumID = LanguageManager::app_name;

protected:
    void Start() override;

private:
    engine::Task LocaliseWhenReady();
};
