/*
 * Pairs two back presses by the time between them.
 */
#include "screens/widgets/QuitOnSecondBack.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "services/AndroidTool.h"
#include "shell/LanguageManager.h"

void QuitOnSecondBack::Press(engine::World& world) {
    const double now = world.time().timeWithPauses();
    if (firstPress_ && now - *firstPress_ <= kSeconds) {
        firstPress_.reset();
        engine::Platform::Current().Quit();
        return;
    }
    // A press that comes too late counts as a new first one: presses at 0, 3 and 4 seconds quit at
    // 4.
    firstPress_ = now;
    AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("back_again_to_quit"), false);
}
