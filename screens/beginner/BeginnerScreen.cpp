#include "screens/beginner/BeginnerScreen.h"

#include "engine/scene/BindOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/beginner/BeginnerController.h"
#include "services/AudioController.h"
#include "shell/LanguageManager.h"
#include "shell/LocalLanguageController.h"
#include "shell/SceneFlow.h"

namespace {

// Canvas units. The top bar keeps to the top edge and the tool row to the bottom edge;
// the board and its rows stay in the middle, so taller screens open gaps between them.
constexpr float kArea = play_board::kArea;
constexpr float kBoardY = 90.0f;  // the board's centre above the canvas centre
constexpr float kRound = 140.0f;  // round buttons
constexpr float kInfoY = kBoardY + play_board::kReach + 24.0f + play_board::kCounterHeight * 0.5f;
constexpr float kTipY = kBoardY - play_board::kReach - 72.0f;
constexpr float kToolsY = 230.0f;  // above the bottom edge
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// A child whose centre sits at `position` from an anchor point of its parent.
engine::GameObject* Anchored(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                             engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = ui.world.CreateObject(name, parent);
    engine::RectTransform& rect = object->rect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

engine::Image* Picture(UiBuilder& ui, engine::GameObject* object, const std::string& sprite) {
    engine::Image* image = ui.Fill(object, engine::Color::White());
    image->sprite = UiBuilder::MainSprite(sprite);
    image->preserveAspect = true;
    return image;
}

engine::Image* Icon(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                    float side, const std::string& sprite) {
    engine::Image* image = Picture(ui, ui.Centred(name, parent, x, y, side, side), sprite);
    image->raycastTarget = false;
    return image;
}

engine::Text* Line(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                   float width, float height, int size, engine::Color color,
                   engine::FontWeight weight = engine::FontWeight::Regular,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return ui.Label(ui.Centred(name, parent, x, y, width, height), "", size, color, alignment, weight);
}

// A round button that clicks.
engine::Button* RoundButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                            engine::Vector2 anchor, engine::Vector2 position, const std::string& sprite) {
    engine::GameObject* object = Anchored(ui, name, parent, anchor, position, {kRound, kRound});
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = Picture(ui, object, sprite);
    object->AddComponent<AudioController>();
    return button;
}

void BuildTopBar(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    engine::GameObject* bar = Anchored(ui, "TopBar", canvas, {0.5f, 1.0f}, {0.0f, -style::kTopBarHeight * 0.5f},
                                       {800.0f, style::kTopBarHeight});
    c.mLevelTypeText = Line(ui, "LevelTypeText", bar, 0.0f, 26.0f, 560.0f, 96.0f, style::kScreenTitleSize,
                            style::kTitle, engine::FontWeight::Medium)
                           ->gameObject();
    c.mLevelNumberText =
        Line(ui, "LevelNumberText", bar, 0.0f, -50.0f, 560.0f, 56.0f, style::kLabelSize, style::kAmber)->gameObject();

    const float right = -style::kMargin - kRound * 0.5f;
    c.mSoundButton =
        RoundButton(ui, "SoundButton", canvas, {1.0f, 1.0f}, {right, -style::kTopBarHeight * 0.5f}, "sound_on")
            ->gameObject();
    c.mMusicButton = RoundButton(ui, "MusicButton", canvas, {1.0f, 1.0f},
                                 {right - kRound - 24.0f, -style::kTopBarHeight * 0.5f}, "music_on")
                         ->gameObject();
}

void BuildBoard(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    constexpr float side = (kArea - play_board::kCounterWidth) * 0.5f;
    c.mMoveText = play_board::Counter(ui, "MoveCounter", canvas, -side, kInfoY, "moves");
    c.mTimeText = play_board::Counter(ui, "TimeCounter", canvas, side, kInfoY, "clock");
    play_board::Build(ui, canvas, c, kBoardY);

    // The hand lies over the blocks in the board's own frame: centre at the origin.
    engine::GameObject* layer = ui.Centred("HandLayer", canvas, 0.0f, kBoardY, kArea, kArea);
    const float line = kArea / 3.0f;
    engine::GameObject* hand = ui.Centred("HandPanel", layer, 0.0f, 0.0f, kArea, line);
    // A band along the middle of the line, so the picture stays in view above and below it.
    engine::GameObject* track = ui.Centred("Track", hand, 0.0f, 0.0f, kArea - 40.0f, 150.0f);
    engine::Image* backdrop = ui.Fill(track, engine::Color::White(), UiBuilder::MainSprite("hand_track"));
    backdrop->type = engine::Image::Type::Sliced;
    Icon(ui, "Arrows", hand, 0.0f, 0.0f, 480.0f, "hand_arrows");
    engine::GameObject* glove = ui.Centred("Hand", hand, 70.0f, -20.0f, 240.0f, 240.0f);
    glove->rect().pivot = {62.0f / 200.0f, 1.0f - 30.0f / 200.0f};  // the fingertip
    Picture(ui, glove, "hand");
    for (engine::Image* image : hand->GetComponentsInChildren<engine::Image>()) image->raycastTarget = false;
    c.mHandPanel = hand;

    c.mTipText = Line(ui, "TipText", canvas, 0.0f, kTipY, kArea, 96.0f, style::kLabelSize, style::kLabel)->gameObject();
    c.mTipText->GetComponent<engine::Text>()->wrap = true;
}

void BuildTools(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    const engine::Vector2 bottom{0.5f, 0.0f};
    constexpr float side = 330.0f;
    engine::Button* undo = RoundButton(ui, "UndoButton", canvas, bottom, {-side, kToolsY}, "button_round");
    Icon(ui, "Icon", undo->gameObject(), 0.0f, 0.0f, 96.0f, "undo");
    c.mUndoButton = undo->gameObject();
    engine::Text* undoText = Line(ui, "UndoText", canvas, 0.0f, 0.0f, 300.0f, 48.0f, style::kSmallPrintSize, style::kLabel);
    undoText->text = LanguageManager::GetStringByKey("undo");
    undoText->gameObject()->rect() = undo->gameObject()->rect();
    undoText->gameObject()->rect().anchoredPosition.y -= kRound * 0.5f + 36.0f;
    undoText->gameObject()->rect().sizeDelta = {300.0f, 48.0f};

    engine::Button* toggle = RoundButton(ui, "ABC123Button", canvas, bottom, {side, kToolsY}, "off");
    c.mABC123Button = toggle->gameObject();
    for (const char* name : {"ABC123On", "ABC123Off"}) {
        engine::GameObject* caption = Anchored(ui, name, canvas, bottom, {side, kToolsY - kRound * 0.5f - 36.0f}, {300.0f, 48.0f});
        ui.Label(caption, "", style::kSmallPrintSize, style::kLabel, engine::TextAnchor::MiddleCenter);
        (std::string(name) == "ABC123On" ? c.mABC123ButtonOnText : c.mABC123ButtonOffText) = caption;
    }

    constexpr float preview = 300.0f;
    engine::GameObject* frame = Anchored(ui, "PreviewFrame", canvas, bottom, {0.0f, kToolsY}, {preview + 24.0f, preview + 24.0f});
    ui.Fill(frame, style::kSurface, ui.button);
    engine::GameObject* picture = ui.Centred("Preview", frame, 0.0f, 0.0f, preview, preview);
    ui.Fill(picture, {1.0f, 1.0f, 1.0f, 0.0f})->raycastTarget = false;  // fades in with the level
    c.mPreviewImage = picture;
}

void BuildWinPanel(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    engine::GameObject* win = ui.world.CreateObject("WinPanel", canvas);
    engine::Stretch(win->rect());
    ui.Fill(win, kDim);  // takes every touch meant for the board behind
    constexpr float width = 840.0f;
    constexpr float height = 860.0f;
    engine::GameObject* panel = ui.Centred("Panel", win, 0.0f, 0.0f, width, height);
    ui.Fill(panel, style::kSurface, ui.panel);
    Icon(ui, "Star", panel, 0.0f, height * 0.5f - 130.0f, 160.0f, "win_star");
    engine::Text* title =
        Line(ui, "Title", panel, 0.0f, height * 0.5f - 270.0f, width - 96.0f, 88.0f, style::kCardTitleSize, style::kTitle,
             engine::FontWeight::Medium);
    title->gameObject()->AddComponent<LocalLanguageController>()->strEnumID = LanguageManager::well_done;
    c.mWinPanelLevelText =
        Line(ui, "LevelText", panel, 0.0f, height * 0.5f - 350.0f, width - 96.0f, 56.0f, style::kLabelSize, style::kLabel)
            ->gameObject();
    engine::GameObject* rule = ui.Centred("Rule", panel, 0.0f, height * 0.5f - 400.0f, width - 192.0f, 2.0f);
    ui.Fill(rule, style::kHairline);
    c.mWinPanelMoveText = Line(ui, "MoveText", panel, 0.0f, height * 0.5f - 470.0f, width - 96.0f, 72.0f,
                               style::kNumberSize, style::kTitle, engine::FontWeight::Medium)
                              ->gameObject();
    c.mWinPanelTimeText = Line(ui, "TimeText", panel, 0.0f, height * 0.5f - 550.0f, width - 96.0f, 72.0f,
                               style::kNumberSize, style::kTitle, engine::FontWeight::Medium)
                              ->gameObject();

    engine::GameObject* next = ui.Centred("NextButton", panel, 0.0f, -height * 0.5f + style::kMargin + 70.0f, 600.0f, 140.0f);
    engine::Image* face = ui.Fill(next, engine::Color::White(), UiBuilder::MainSprite("button_primary"));
    face->type = engine::Image::Type::Sliced;
    auto* button = next->AddComponent<engine::Button>();
    button->targetGraphic = face;
    next->AddComponent<AudioController>();
    engine::Image* icon = Icon(ui, "Icon", next, 200.0f, 0.0f, 80.0f, "next");
    icon->color = style::kDarkText;
    engine::Text* caption = Line(ui, "Label", next, -40.0f, 0.0f, 400.0f, 100.0f, 48, style::kDarkText,
                                 engine::FontWeight::Medium);
    caption->text = LanguageManager::GetStringByKey("next_level");

    const engine::Ref<BeginnerController> controller(&c);
    button->onClick.AddListener([controller] {
        if (controller) controller->OnNextLevelButtonClicked();
    });
    c.mWinPanel = win;
    win->SetActive(false);
}

void Wire(engine::Button* button, const engine::Ref<BeginnerController>& controller,
          void (BeginnerController::*operation)()) {
    if (button == nullptr) return;
    button->onClick.AddListener([controller, operation] {
        if (controller) (controller.get()->*operation)();
    });
}

}  // namespace

void BuildBeginnerScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    engine::GameObject* camera = world.CreateObject(GameLogicBase::kMainCameraName);
    auto* c = camera->AddComponent<BeginnerController>();
    c->mCanvas = canvas;

    BuildTopBar(ui, canvas, *c);
    BuildBoard(ui, canvas, *c);
    BuildTools(ui, canvas, *c);
    BuildWinPanel(ui, canvas, *c);

    const engine::Ref<BeginnerController> controller(c);
    const auto buttonOf = [](const GameLogicBase::ObjectRef& object) {
        return object ? object->GetComponent<engine::Button>() : nullptr;
    };
    Wire(buttonOf(c->mMusicButton), controller, &BeginnerController::OnMusicButtonClicked);
    Wire(buttonOf(c->mSoundButton), controller, &BeginnerController::OnSoundButtonClicked);
    Wire(buttonOf(c->mUndoButton), controller, &BeginnerController::UndoMove);
    Wire(buttonOf(c->mABC123Button), controller, &BeginnerController::OnABC123ButtonClicked);

    GameLogicBase::BindOperations(world);
    const std::string name = "BeginnerController";
    engine::BindOperation<BeginnerController>(world, name, "OnNextLevelButtonClicked",
                                              &BeginnerController::OnNextLevelButtonClicked);
    engine::BindOperation<BeginnerController>(world, name, "OnMusicButtonClicked",
                                              &BeginnerController::OnMusicButtonClicked);
    engine::BindOperation<BeginnerController>(world, name, "OnSoundButtonClicked",
                                              &BeginnerController::OnSoundButtonClicked);
}
