#include "app/DemoScene.h"

#include <string>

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

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kSurface = Color::Hex(0x223044);
constexpr Color kRaised = Color::Hex(0x2C3D55);
constexpr Color kHairline = Color::Hex(0x3A4E6B);
constexpr Color kAmber = Color::Hex(0xF5A623);
constexpr Color kTeal = Color::Hex(0x2EC4B6);
constexpr Color kCoral = Color::Hex(0xEF5B5B);
constexpr Color kTitle = Color::Hex(0xFFFFFF);
constexpr Color kLabel = Color::Hex(0xC9D3E0);
constexpr Color kDisabled = Color::Hex(0x7D8CA3);
constexpr Color kDarkText = Color::Hex(0x1B1B1B);

// Reacts to the demo's controls and to the back key.
class DemoController : public engine::Component {
public:
    engine::Ref<engine::Text> clicks;
    engine::Ref<engine::Text> status;
    int clickCount = 0;

    void CountClick() {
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
};

struct Builder {
    engine::World& world;
    std::shared_ptr<engine::Sprite> button = engine::MakeRoundedRectSprite(28);
    std::shared_ptr<engine::Sprite> panel = engine::MakeRoundedRectSprite(40);
    std::shared_ptr<engine::Sprite> small = engine::MakeRoundedRectSprite(16);

    // A child placed from the parent's top-left corner, y down, as a layout is read.
    GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float width,
                    float height) {
        GameObject* object = world.CreateObject(name, parent);
        engine::RectTransform& rect = object->rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = {width, height};
        rect.anchoredPosition = {x + width * 0.5f, -y - height * 0.5f};
        return object;
    }

    engine::Image* Fill(GameObject* object, Color color,
                        const std::shared_ptr<engine::Sprite>& sprite = nullptr) {
        auto* image = object->AddComponent<engine::Image>();
        image->color = color;
        image->sprite = sprite;
        if (sprite) image->type = engine::Image::Type::Sliced;
        return image;
    }

    engine::Text* Label(GameObject* object, const std::string& text, int size, Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                        engine::FontWeight weight = engine::FontWeight::Regular) {
        auto* label = object->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = size;
        label->color = color;
        label->alignment = alignment;
        label->fontWeight = weight;
        return label;
    }

    // A label stretched over its parent.
    engine::Text* Caption(GameObject* parent, const std::string& text, int size, Color color) {
        GameObject* object = world.CreateObject("Label", parent);
        engine::Stretch(object->rect());
        return Label(object, text, size, color, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    }

    engine::Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, float width,
                               float height, Color color, const std::string& text, Color textColor) {
        GameObject* object = Box(name, parent, x, y, width, height);
        Fill(object, color, button);
        Caption(object, text, 48, textColor);
        return object->AddComponent<engine::Button>();
    }

    engine::Toggle* MakeToggle(const std::string& name, GameObject* parent, float x, float y, bool on) {
        GameObject* object = Box(name, parent, x, y, 96, 96);
        Fill(object, kRaised, button);
        GameObject* check = Box("Checkmark", object, 20, 20, 56, 56);
        auto* mark = Fill(check, kTeal, small);
        mark->raycastTarget = false;
        auto* toggle = object->AddComponent<engine::Toggle>();
        toggle->graphic = mark;
        toggle->SetIsOnWithoutNotify(on);
        return toggle;
    }
};

void BuildDemo(engine::World& world) {
    Builder b{world};
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->screenMatchMode =
        engine::CanvasScaler::ScreenMatchMode::Expand;
    auto* controller = canvas->AddComponent<DemoController>();

    GameObject* background = world.CreateObject("Background", canvas);
    engine::Stretch(background->rect());
    background->AddComponent<engine::Image>()->sprite =
        engine::MakeVerticalGradientSprite(Color::Hex(0x17202E), Color::Hex(0x0E141D));

    // The top bar: back, title, a switch.
    GameObject* bar = world.CreateObject("TopBar", canvas);
    bar->rect().anchorMin = {0.0f, 1.0f};
    bar->rect().anchorMax = {1.0f, 1.0f};
    bar->rect().pivot = {0.5f, 1.0f};
    bar->rect().sizeDelta = {0.0f, 200.0f};
    b.Fill(bar, kSurface);
    auto* back = b.MakeButton("BackButton", bar, 48, 40, 120, 120, kRaised, "<", kTitle);
    back->onClick.AddListener([controller] { controller->SetStatus("Back button"); });
    GameObject* title = b.Box("Title", bar, 200, 40, 680, 120);
    b.Label(title, "UI toolkit", 72, kTitle, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    auto* music = b.MakeToggle("MusicToggle", bar, 936, 52, true);
    music->onValueChanged.AddListener(
        [controller](bool on) { controller->SetStatus(on ? "Music on" : "Music off"); });

    // Text: Latin, Chinese, mixed, best fit, alignments.
    GameObject* texts = b.Box("TextCard", canvas, 48, 248, 984, 420);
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
    fitted->bestFit = true;
    fitted->minSize = 16;
    fitted->maxSize = 56;
    GameObject* anchors = b.Box("AlignmentBox", texts, 504, 264, 440, 116);
    b.Fill(anchors, kRaised, b.button);
    for (const auto& [name, text, alignment] :
         {std::tuple{"TopLeft", "top left", engine::TextAnchor::UpperLeft},
          std::tuple{"Centre", "centre", engine::TextAnchor::MiddleCenter},
          std::tuple{"BottomRight", "bottom right", engine::TextAnchor::LowerRight}}) {
        GameObject* label = world.CreateObject(name, anchors);
        engine::Stretch(label->rect(), 20, 8, 20, 8);
        b.Label(label, text, 32, kDisabled, alignment);
    }

    // Controls: buttons, a disabled one, toggles, a toast, a progress bar, a turned badge.
    GameObject* controls = b.Box("ControlsCard", canvas, 48, 716, 984, 420);
    b.Fill(controls, kSurface, b.panel);
    auto* play = b.MakeButton("PlayButton", controls, 40, 40, 260, 120, kAmber, "Play", kDarkText);
    play->colors.pressed = Color::Hex(0xD88C12);
    play->onClick.AddListener([controller] { controller->CountClick(); });
    b.MakeButton("UndoButton", controls, 324, 40, 260, 120, kRaised, "Undo", kTitle)
        ->onClick.AddListener([controller] { controller->SetStatus("Undo"); });
    b.MakeButton("LockedButton", controls, 608, 40, 260, 120, kRaised, "Locked", kTitle)->interactable =
        false;
    GameObject* badge = b.Box("Badge", controls, 894, 70, 60, 60);
    badge->rect().rotationZ = 45.0f;
    b.Fill(badge, kCoral, b.small);
    auto* sound = b.MakeToggle("SoundToggle", controls, 40, 196, false);
    sound->onValueChanged.AddListener(
        [controller](bool on) { controller->SetStatus(on ? "Sound on" : "Sound off"); });
    b.Label(b.Box("SoundLabel", controls, 160, 196, 160, 96), "Sound", 40, kLabel);
    b.MakeButton("ToastButton", controls, 324, 196, 260, 96, kRaised, "Toast", kTitle)
        ->onClick.AddListener([] {
            engine::Platform::Current().ShowToast("Hello from the toast overlay", engine::ToastLength::Short);
        });
    engine::Text* clicks = b.Label(b.Box("ClickCount", controls, 620, 196, 324, 96), "Clicks: 0", 40, kLabel);
    GameObject* track = b.Box("ProgressTrack", controls, 40, 336, 704, 40);
    b.Fill(track, kHairline, b.small);
    GameObject* fill = b.Box("ProgressFill", track, 6, 6, 692, 28);
    engine::Image* bar60 = b.Fill(fill, kTeal);
    bar60->type = engine::Image::Type::Filled;
    bar60->fillAmount = 0.6f;
    b.Label(b.Box("ProgressText", controls, 768, 326, 176, 60), "12 / 20", 40, kTitle,
            engine::TextAnchor::MiddleRight, engine::FontWeight::Medium);

    // A scrolling grid of level buttons in a clipped viewport.
    GameObject* list = b.Box("ListCard", canvas, 48, 1184, 984, 688);
    b.Fill(list, kSurface, b.panel);
    b.Label(b.Box("ListTitle", list, 40, 24, 400, 72), "Levels", 52, kTitle, engine::TextAnchor::MiddleLeft,
            engine::FontWeight::Medium);
    engine::Text* status = b.Label(b.Box("Status", list, 440, 24, 504, 72), "Tap a level", 40, kLabel,
                                   engine::TextAnchor::MiddleRight);
    GameObject* view = b.Box("ScrollView", list, 24, 112, 936, 552);
    b.Fill(view, Color::Hex(0x17202E), b.button);
    view->AddComponent<engine::RectMask>();
    GameObject* content = world.CreateObject("Content", view);
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    content->rect().pivot = {0.5f, 1.0f};
    content->rect().sizeDelta = {0.0f, 0.0f};
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = {204.0f, 204.0f};
    grid->spacing = {24.0f, 24.0f};
    grid->padding = {24.0f, 24.0f, 24.0f, 24.0f};
    grid->columnCount = 4;
    grid->centerColumns = true;
    grid->fitHeight = true;
    const Color cards[3] = {kRaised, Color::Hex(0x2A5C6B), Color::Hex(0x4A3F5C)};
    for (int i = 1; i <= 40; ++i) {
        GameObject* item = world.CreateObject(std::to_string(i), content);
        b.Fill(item, cards[i % 3], b.button);
        b.Caption(item, std::to_string(i), 64, kTitle);
        item->AddComponent<engine::Button>()->onClick.AddListener(
            [controller, i] { controller->SetStatus("Picked level " + std::to_string(i)); });
    }
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;

    controller->clicks = clicks;
    controller->status = status;
}

}  // namespace

void RegisterDemoScene(engine::World& world) {
    world.RegisterScene("ui-demo", BuildDemo);
}

}  // namespace app
