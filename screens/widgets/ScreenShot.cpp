#include "screens/widgets/ScreenShot.h"

#include "engine/io/DataFolder.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"
#include "shell/UserDataText.h"

void ScreenShot::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::C)) return;
    // A C typed into a text field is a letter of it.
    if (const engine::UiSystem* ui = engine::UiSystem::Current(); ui != nullptr && ui->WantsTextInput()) return;
    const float seconds = static_cast<float>(world().time().time());
    engine::ScreenCapture::CaptureScreenshot(
        engine::JoinPath(engine::DataFolder::Path(), user_data_text::FormatFloat(seconds) + ".png"));
}
