/*
 * Builds one screen of sample controls in code: a top bar, a card of texts, a card of controls and
 * a scrolling grid of buttons. A DemoController on the canvas is the meeting point: most listeners
 * capture a pointer to it and report through it, and it writes the outcome into two labels. Those
 * labels are made midway through BuildDemo and handed to the controller only at its end. The
 * vertical positions of the cards depend on each other, so moving or resizing one means adjusting
 * those below it.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/assets/AtlasLoader.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace style;

// Reacts to the demo's controls and to the back key.
class DemoController : public engine::Component {
public:
    // Both labels are set by BuildDemo's last lines. The methods below fetch them through get()
    // and test for null, so a report without a label changes no text.
    engine::Ref<engine::Text> clicks;
    engine::Ref<engine::Text> status;
    int clickCount = 0;

    void CountClick() {
        // The count goes up even when there is no label to show it, so the next text written has
        // the right number.
        ++clickCount;
        if (engine::Text* label = clicks.get()) label->text = "Clicks: " + std::to_string(clickCount);
    }
    void SetStatus(const std::string& text) {
        if (engine::Text* label = status.get()) label->text = text;
    }

protected:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Escape)) SetStatus("Back pressed");
    }
    // Labels change here only in answer to a key or a control, never with time, so this component
    // has no need to ask for a further frame.
    bool NeedsNextFrame() const override { return false; }
};

void BuildDemo(engine::World& world) {
    UiBuilder b(world);
    GameObject* canvas = b.Canvas();
    // Made before the controls because their listeners copy this raw pointer. The controller
    // therefore has to live as long as any control that can still call it.
    auto* controller = canvas->AddComponent<DemoController>();
    // The game's own icons; without the atlas the controls are plain shapes.
    const std::shared_ptr<engine::SpriteAtlas> icons = engine::LoadSpriteAtlas("home");
    // Gives null when the atlas did not load, and the widgets are then made without a sprite. The
    // lambda holds `icons` by reference, so it must not outlive this function; the listeners do
    // not use it.
    const auto icon = [&icons](std::string_view name) { return icons ? icons->GetSprite(name) : nullptr; };

    // The top bar spans the screen; its controls, like the cards below, keep to the centred column.
    GameObject* bar = world.CreateObject("TopBar", canvas);
    // The anchors stretch the bar across the full width of the top edge. The pivot hangs it from
    // that edge, and sizeDelta adds nothing to the width and sets the height to 200.
    bar->rect().anchorMin = {0.0f, 1.0f};
    bar->rect().anchorMax = {1.0f, 1.0f};
    bar->rect().pivot = {0.5f, 1.0f};
    bar->rect().sizeDelta = {0.0f, 200.0f};
    b.Fill(bar, kSurface);
    GameObject* barColumn = b.Column(bar);
    auto* back = b.MakeIconButton("BackButton", barColumn, 48, 40, 120, 120, kRaised, icon("back"), 80);
    back->onClick.AddListener([controller] { controller->SetStatus("Back button"); });
    // The bar's items share a middle line at 100, half its height: 40 + 120 / 2 for the button and
    // the title, 68 + 64 / 2 for the toggle. The toggle ends at 912 + 120 = 1032, level with the
    // cards' right edge at 48 + 984.
    GameObject* title = b.Box("Title", barColumn, 200, 40, 680, 120);
    b.Label(title, "UI toolkit", 72, kTitle, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    auto* music =
        b.MakeToggle("MusicToggle", barColumn, 912, 68, 120, 64, icon("switch_off"), icon("switch_on"), true);
    music->onValueChanged.AddListener(
        [controller](bool on) { controller->SetStatus(on ? "Music on" : "Music off"); });

    // A second column, placed on the canvas and not in the bar, so the cards count their y from
    // the top of the screen. The first starts at 200 + 48 = 248, and the next at 248 + 420 + 48 =
    // 716.
    GameObject* page = b.Column(canvas);

    // Text: Latin, Chinese, mixed, best fit, alignments.
    GameObject* texts = b.Box("TextCard", page, 48, 248, 984, 420);
    b.Fill(texts, kSurface, b.panel);
    b.Label(b.Box("English", texts, 40, 32, 904, 60), "The quick brown fox jumps over the lazy dog.", 40,
            kLabel);
    b.Label(b.Box("Chinese", texts, 40, 100, 904, 60), "拼图游戏：拖动行和列，让图片恢复原样。", 40, kTitle);
    b.Label(b.Box("Mixed", texts, 40, 168, 904, 72), "Level 12 · 第十二关 · 3 / 20", 52, kTitle,
            engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
    GameObject* fitBox = b.Box("BestFitBox", texts, 40, 264, 440, 116);
    b.Fill(fitBox, kRaised, b.button);
    GameObject* fit = world.CreateObject("BestFit", fitBox);
    engine::Stretch(fit->rect(), 20, 12, 20, 12);
    auto* fitted = b.Label(fit, "Best fit shrinks a long sentence until it fits its box", 56, kLabel,
                           engine::TextAnchor::MiddleCenter);
    // The margins leave 440 - 40 = 400 by 116 - 24 = 92 for the sentence. The size may drop from
    // 56, the one given to the label, but not below 16.
    fitted->bestFit = true;
    fitted->minSize = 16;
    fitted->maxSize = 56;
    GameObject* anchors = b.Box("AlignmentBox", texts, 504, 264, 440, 116);
    b.Fill(anchors, kRaised, b.button);
    // The three labels fill the same inset area of the box, so alignment alone keeps them apart.
    // The tuples must all have one type, or the braces would not form a list to loop over.
    for (const auto& [name, text, alignment] :
         {std::tuple{"TopLeft", "top left", engine::TextAnchor::UpperLeft},
          std::tuple{"Centre", "centre", engine::TextAnchor::MiddleCenter},
          std::tuple{"BottomRight", "bottom right", engine::TextAnchor::LowerRight}}) {
        GameObject* label = world.CreateObject(name, anchors);
        engine::Stretch(label->rect(), 20, 8, 20, 8);
        b.Label(label, text, 32, kDisabled, alignment);
    }

    // Controls: buttons, a disabled one, toggles, a toast, a progress bar, a turned badge, text fields.
    GameObject* controls = b.Box("ControlsCard", page, 48, 716, 984, 576);
    b.Fill(controls, kSurface, b.panel);
    auto* play = b.MakeButton("PlayButton", controls, 40, 40, 260, 120, kAmber, "Play", kDarkText);
    play->colors.pressed = kAmberPressed;
    play->onClick.AddListener([controller] { controller->CountClick(); });
    b.MakeButton("UndoButton", controls, 324, 40, 260, 120, kRaised, "Undo", kTitle)
        ->onClick.AddListener([controller] { controller->SetStatus("Undo"); });
    // A disabled button: its tint dims the button, its label is greyed by the scene.
    b.MakeButton("LockedButton", controls, 608, 40, 260, 120, kRaised, "Locked", kDisabled)->interactable =
        false;
    GameObject* badge = b.Box("Badge", controls, 894, 70, 60, 60);
    badge->rect().rotationZ = 45.0f;
    b.Fill(badge, kCoral, b.small);
    auto* sound = b.MakeToggle("SoundToggle", controls, 56, 212, 64, 64, icon("check_off"), icon("check_on"), false);
    sound->onValueChanged.AddListener(
        [controller](bool on) { controller->SetStatus(on ? "Sound on" : "Sound off"); });
    b.Label(b.Box("SoundLabel", controls, 160, 196, 160, 96), "Sound", 40, kLabel);
    // The platform is looked up at the moment of the click and not captured, because a window run
    // installs a platform of its own.
    b.MakeButton("ToastButton", controls, 324, 196, 260, 96, kRaised, "Toast", kTitle)
        ->onClick.AddListener([] {
            engine::Platform::Current().ShowToast("Hello from the toast overlay", engine::ToastLength::Short);
        });
    // The starting text is written by hand and has to agree with the controller's initial
    // clickCount of 0.
    engine::Text* clicks = b.Label(b.Box("ClickCount", controls, 620, 196, 324, 96), "Clicks: 0", 40, kLabel);
    GameObject* track = b.Box("ProgressTrack", controls, 40, 336, 704, 40);
    b.Fill(track, kHairline, b.small);
    // Inset by 6 on each side of the track: 704 - 12 = 692 wide and 40 - 12 = 28 high.
    GameObject* fill = b.Box("ProgressFill", track, 6, 6, 692, 28);
    engine::Image* bar60 = b.Fill(fill, kTeal);
    bar60->type = engine::Image::Type::Filled;
    // This is the 12 / 20 of the label beside it; the two are set separately and must be changed
    // together.
    bar60->fillAmount = 0.6f;
    b.Label(b.Box("ProgressText", controls, 768, 326, 176, 60), "12 / 20", 40, kTitle,
            engine::TextAnchor::MiddleRight, engine::FontWeight::Medium);
    b.MakeTextField("NameField", controls, 40, 416, 560, 120, "Type a name")->characterLimit = 16;
    engine::TextField* digits = b.MakeTextField("NumberField", controls, 624, 416, 320, 120, "Digits", true);
    digits->characterLimit = 4;
    digits->onEndEdit.AddListener([controller](const std::string& text) { controller->SetStatus("Number " + text); });

    // A scrolling grid of level buttons in a clipped viewport, down to the bottom of the screen.
    GameObject* list = world.CreateObject("ListCard", page);
    // The top margin follows from the card above, 716 + 576 + 48 = 1340. The other edges keep 48
    // from the page, so a taller screen gives a taller list.
    engine::Stretch(list->rect(), 48, 48, 48, 1340);
    b.Fill(list, kSurface, b.panel);
    b.Label(b.Box("ListTitle", list, 40, 24, 400, 72), "Levels", 52, kTitle, engine::TextAnchor::MiddleLeft,
            engine::FontWeight::Medium);
    engine::Text* status = b.Label(b.Box("Status", list, 440, 24, 504, 72), "Tap a level", 40, kLabel,
                                   engine::TextAnchor::MiddleRight);
    GameObject* view = world.CreateObject("ScrollView", list);
    engine::Stretch(view->rect(), 24, 24, 24, 112);
    b.Fill(view, kBackgroundTop, b.button);
    view->AddComponent<engine::RectMask>();
    GameObject* content = world.CreateObject("Content", view);
    // The content hangs from the top of the viewport at its full width. Its height starts at 0 and
    // is left to the grid's fitHeight.
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    content->rect().pivot = {0.5f, 1.0f};
    content->rect().sizeDelta = {0.0f, 0.0f};
    auto* grid = content->AddComponent<engine::GridLayout>();
    // Four columns need 24 + 4 * 204 + 3 * 24 + 24 = 936 across, exactly a 984 wide card less the
    // view's 24 on each side. The 40 items make 10 rows, 2040 + 216 + 48 = 2304 high.
    grid->cellSize = {204.0f, 204.0f};
    grid->spacing = {24.0f, 24.0f};
    grid->padding = {24.0f, 24.0f, 24.0f, 24.0f};
    grid->columnCount = 4;
    grid->centerColumns = true;
    grid->fitHeight = true;
    const Color cards[3] = {kRaised, Color::Hex(0x2A5C6B), Color::Hex(0x4A3F5C)};
    for (int i = 1; i <= 40; ++i) {
        GameObject* item = world.CreateObject(std::to_string(i), content);
        // With four columns and three colours each row starts one colour further on, so buttons
        // above each other differ: 1 takes cards[1], 5 takes cards[2].
        b.Fill(item, cards[i % 3], b.button);
        b.Caption(item, std::to_string(i), 64, kTitle);
        // The number is captured by value; a reference would point at a loop variable that is gone
        // by the time of a click.
        item->AddComponent<engine::Button>()->onClick.AddListener(
            [controller, i] { controller->SetStatus("Picked level " + std::to_string(i)); });
    }
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;

    // Until these two lines run, the listeners above have no label to write to.
    controller->clicks = clicks;
    controller->status = status;
}

}  // namespace

// Hands over the builder function itself; the objects are made when BuildDemo is called with a
// world.
void RegisterDemoScene(engine::World& world) {
    world.RegisterScene("ui-demo", BuildDemo);
}

}  // namespace app
