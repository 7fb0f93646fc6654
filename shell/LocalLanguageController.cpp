/*
 * Fills in one label from the language tables; an object without a label is left as it is.
 */
#include "shell/LocalLanguageController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void LocalLanguageController::Start() { StartTask(LocaliseWhenReady()); }

engine::Task LocalLanguageController::LocaliseWhenReady() {
    // The tables fill in a separate task, so at Start they may still be empty.
    co_await engine::WaitUntil([] { return LanguageManager::mIsReady; });
    engine::Text* label = gameObject()->GetComponent<engine::Text>();
    if (label == nullptr) label = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (label == nullptr) co_return;
    label->text = LanguageManager::GetStringByEnumValue(strEnumID);
}
