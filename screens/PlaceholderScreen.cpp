/*
 * Puts one centred card with a given title on a canvas, and adds the component that applies the
 * start-up rule when it awakes and then quits when Escape is let go.
 */
#include "screens/PlaceholderScreen.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/SceneFlow.h"

void PlaceholderScreen::Awake() { OpenLoadingSceneUnlessReady(world()); }

void PlaceholderScreen::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) engine::Platform::Current().Quit();
}

void BuildPlaceholderScene(engine::World& world, const std::string& title) {
    UiBuilder b(world);
    engine::GameObject* canvas = b.Canvas();
    canvas->AddComponent<PlaceholderScreen>();
    engine::GameObject* card = b.Centred("Card", canvas, 0.0f, 0.0f, 760.0f, 320.0f);
    b.Fill(card, style::kSurface, b.panel);
    engine::GameObject* label = b.Centred("Title", card, 0.0f, 0.0f, 680.0f, 160.0f);
    // The title is shown as passed in, without a look-up in the language tables, so the caller
    // chooses its language.
    b.Label(label, title, style::kScreenTitleSize, style::kTitle, engine::TextAnchor::MiddleCenter,
            engine::FontWeight::Medium);
}
