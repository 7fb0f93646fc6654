/*
 * Builds the parts of a screen that is run by a GameLogicBase: the board with its label strips,
 * counters, round and wide buttons, dimmed panels and the win card. The functions create objects
 * through UiBuilder and store those the game logic has to reach in the controller's fields, so the
 * controller must exist before they are called. Larger parts are made of smaller ones: Tools calls
 * ToolButton, which goes through IconRoundButton and RoundButton down to Anchored and Picture.
 * Listeners hold a Ref to the controller and test it when they run.
 */
#include "screens/PlayBoard.h"

#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "play/DragLook.h"
#include "play/GameLogicBase.h"
#include "play/KeyboardPlay.h"
#include "screens/Style.h"
#include "screens/replay/ReplayScreen.h"
#include "screens/widgets/DisabledLook.h"
#include "screens/widgets/KeysPanel.h"
#include "screens/widgets/Peek.h"
#include "screens/widgets/ScreenShot.h"
#include "screens/widgets/WinMoment.h"
#include "services/AudioController.h"
#include "shell/LanguageManager.h"
#include "shell/LocalLanguageController.h"
#include "shell/ReplayToWatch.h"

namespace play_board {

// The name is GameLogicBase's own constant, so the scene and the game logic share one spelling.
engine::GameObject* MainCamera(engine::World& world) { return world.CreateObject(GameLogicBase::kMainCameraName); }
namespace {

// The long side follows the axis: a horizontal strip is kArea wide and kEdge high, a vertical one
// the reverse. LineLayout sets out whatever children are added later.
engine::GameObject* EdgeStrip(UiBuilder& ui, engine::GameObject* canvas, const std::string& name, float x,
                              float y, engine::LineLayout::Axis axis) {
    const bool across = axis == engine::LineLayout::Axis::Horizontal;
    engine::GameObject* strip = ui.Centred(name, canvas, x, y, across ? kArea : kEdge, across ? kEdge : kArea);
    strip->AddComponent<engine::LineLayout>()->axis = axis;
    return strip;
}

}  // namespace

// Fills the controller's board fields and returns the game area, to which the caller can add more.
// The frame is 24 larger than the area, so a rim of 12 shows on each side; it takes no touches.
engine::GameObject* Build(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float centreY) {
    engine::GameObject* frame = ui.Centred("BoardFrame", canvas, 0.0f, centreY, kArea + 24.0f, kArea + 24.0f);
    ui.Fill(frame, style::kRaised, ui.button)->raycastTarget = false;
    engine::GameObject* area = ui.Centred("GameArea", canvas, 0.0f, centreY, kArea, kArea);
    ui.Fill(area, style::kSurface);
    area->AddComponent<engine::RectMask>();  // a dragged line shows only inside the board
    c.mGameAreaImage = area;
    // Keyboard play and the look of a drag go on the controller's object, while the screenshot
    // component goes on the area itself.
    c.gameObject()->AddComponent<KeyboardPlay>();
    c.gameObject()->AddComponent<DragLook>();
    KeysPanel::Install(ui.world);
    area->AddComponent<ScreenShot>();

    // Half a strip's thickness is taken off, so that the outer edge of a strip, not its centre,
    // lies kReach from the middle of the board.
    constexpr float away = kReach - kEdge * 0.5f;
    using Axis = engine::LineLayout::Axis;
    // The two ABC strips lie above and below the board, the two 123 strips to its left and right.
    c.mABC_1 = EdgeStrip(ui, canvas, "ABC_1", 0.0f, centreY + away, Axis::Horizontal);
    c.mABC_2 = EdgeStrip(ui, canvas, "ABC_2", 0.0f, centreY - away, Axis::Horizontal);
    c.m123_1 = EdgeStrip(ui, canvas, "123_1", -away, centreY, Axis::Vertical);
    c.m123_2 = EdgeStrip(ui, canvas, "123_2", away, centreY, Axis::Vertical);
    // A template for one label of a strip, a square as wide as the strip is thick. It is left
    // inactive so that it does not show as a label itself.
    engine::GameObject* prefab = ui.Centred("TextPrefab", canvas, 0.0f, 0.0f, kEdge, kEdge);
    ui.Label(prefab, "", style::kLabelSize, style::kLabel, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium)
        ->maxSize = style::kLabelSize;
    prefab->SetActive(false);
    c.mTextPrefab = prefab;

    // Over the empty board while its picture is still on its way.
    engine::GameObject* wait = ui.Centred("PictureWait", canvas, 0.0f, centreY, kArea, kArea);
    ui.Label(wait, "", style::kLabelSize, style::kLabel, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    // Starts hidden and without text; the controller gets the object through mPictureWait.
    wait->SetActive(false);
    c.mPictureWait = wait;
    return area;
}

// Returns the text's object, not the card, because the text is the part that changes. Moving or
// hiding the whole counter means going to its parent.
engine::GameObject* Counter(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x, float y,
                            const std::string& icon) {
    engine::GameObject* card = ui.Centred(name, canvas, x, y, kCounterWidth, kCounterHeight);
    ui.Fill(card, style::kSurface, ui.button);
    engine::GameObject* mark = ui.Centred("Icon", card, -kCounterWidth * 0.5f + 52.0f, 0.0f, 56.0f, 56.0f);
    engine::Image* image = ui.Fill(mark, engine::Color::White());
    image->sprite = UiBuilder::MainSprite(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
    // Measured from the card's left edge, the icon covers 24 to 80 and the text begins at 104,
    // ending 24 short of the right edge. A change to the icon's size or place needs the 40 and the
    // 128 adjusted with it.
    engine::GameObject* text = ui.Centred("Text", card, 40.0f, 0.0f, kCounterWidth - 128.0f, kCounterHeight);
    engine::Text* label =
        ui.Label(text, "", style::kNumberSize, style::kTitle, engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
    label->wrap = false;
    label->bestFit = true;  // long translations shrink instead of breaking the line
    label->minSize = style::kSmallPrintSize;
    label->maxSize = style::kLabelSize + 4;
    return text;
}

// Both anchors share one point, so size is the real size and does not stretch with the parent. The
// position is that of the object's centre, counted from the anchor: with {0.5, 0} and {0, 100} the
// centre lies 100 above the middle of the parent's bottom edge.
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

// White as the tint keeps the sprite's own colours. The image still takes touches, which
// RoundButton relies on.
engine::Image* Picture(UiBuilder& ui, engine::GameObject* object, const std::string& sprite) {
    engine::Image* image = ui.Fill(object, engine::Color::White());
    image->sprite = UiBuilder::MainSprite(sprite);
    image->preserveAspect = true;
    return image;
}

engine::Image* Icon(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                    float side, const std::string& sprite) {
    engine::Image* image = Picture(ui, ui.Centred(name, parent, x, y, side, side), sprite);
    // Touches pass through to what lies beneath, so an icon on a button does not block it.
    image->raycastTarget = false;
    return image;
}

// The text starts empty and is set by the caller or by the game logic.
engine::Text* Line(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                   float width, float height, int size, engine::Color color, engine::FontWeight weight,
                   engine::TextAnchor alignment) {
    return ui.Label(ui.Centred(name, parent, x, y, width, height), "", size, color, alignment, weight);
}

// The disc picture is on the button's own object and serves as its target graphic. No listener is
// added here: the caller wires the action.
engine::Button* RoundButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                            engine::Vector2 anchor, engine::Vector2 position, const std::string& sprite) {
    engine::GameObject* object = Anchored(ui, name, parent, anchor, position, {kRound, kRound});
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = Picture(ui, object, sprite);
    object->AddComponent<AudioController>();
    object->AddComponent<DisabledLook>();
    return button;
}

namespace {

constexpr engine::Vector2 kBottom{0.5f, 0.0f};
// A caption is 48 high, so 36 from the button's edge to the caption's centre leaves a gap of 12
// between the two.
constexpr float kCaptionDrop = kRound * 0.5f + 36.0f;  // from a button's centre to its caption's
constexpr engine::Vector2 kCaptionSize{300.0f, 48.0f};

// Takes the centre of the button, not of the caption; the drop is subtracted here.
engine::GameObject* Caption(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x, float y) {
    engine::GameObject* caption = Anchored(ui, name, canvas, kBottom, {x, y - kCaptionDrop}, kCaptionSize);
    ui.Label(caption, "", style::kSmallPrintSize, style::kLabel, engine::TextAnchor::MiddleCenter);
    return caption;
}

}  // namespace

engine::Button* IconRoundButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 anchor, engine::Vector2 position, const std::string& disc,
                                const std::string& icon) {
    engine::Button* button = RoundButton(ui, name, parent, anchor, position, disc);
    engine::Image* mark = Icon(ui, "Icon", button->gameObject(), 0.0f, 0.0f, 96.0f, icon);
    // The icon is tinted dark on the primary disc alone; on other discs it keeps the white tint
    // and so its own colours.
    if (disc == "button_round_primary") mark->color = style::kDarkText;
    return button;
}

// The name has to end in "Button": its last six characters are cut off whatever they are, so
// "UndoButton" gets a caption object called "UndoText". The caption is looked up once, while the
// screen is built.
engine::Button* ToolButton(UiBuilder& ui, const std::string& name, engine::GameObject* canvas, float x,
                           const std::string& disc, const std::string& icon, const std::string& captionKey,
                           float y) {
    engine::Button* button = IconRoundButton(ui, name, canvas, kBottom, {x, y}, disc, icon);
    Caption(ui, name.substr(0, name.size() - std::string("Button").size()) + "Text", canvas, x, y)
        ->GetComponent<engine::Text>()
        ->text = LanguageManager::GetStringByKey(captionKey);
    return button;
}

// The on and off captions are two objects in the same place, both built empty. The controller gets
// both along with the button.
void OverlayToggle(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y) {
    c.mABC123Button = RoundButton(ui, "ABC123Button", canvas, kBottom, {x, y}, "off")->gameObject();
    c.mABC123ButtonOnText = Caption(ui, "ABC123On", canvas, x, y);
    c.mABC123ButtonOffText = Caption(ui, "ABC123Off", canvas, x, y);
}

// The picture starts fully transparent and takes no touches, so a touch on it reaches the frame,
// where Peek is attached.
void Preview(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y, float side) {
    engine::GameObject* frame = Anchored(ui, "PreviewFrame", canvas, kBottom, {x, y}, {side + 24.0f, side + 24.0f});
    ui.Fill(frame, style::kSurface, ui.button);
    engine::GameObject* picture = ui.Centred("Preview", frame, 0.0f, 0.0f, side, side);
    ui.Fill(picture, {1.0f, 1.0f, 1.0f, 0.0f})->raycastTarget = false;  // fades in with the level
    c.mPreviewImage = picture;
    Peek::Attach(*frame, c);
}

void RedoTool(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float x, float y) {
    engine::Button* redo = ToolButton(ui, "RedoButton", canvas, x, "button_round", "redo", "redo", y);
    // Starts disabled, since a fresh board has no undone move to repeat.
    redo->interactable = false;
    c.mRedoButton = redo->gameObject();
    Wire(redo, engine::Ref<GameLogicBase>(&c), &GameLogicBase::RedoMove);
}

// Redo is wired to its action in RedoTool; for undo the button's object is handed to the
// controller.
void Tools(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float undoX, float redoX, float overlayX,
           float previewX) {
    c.mUndoButton = ToolButton(ui, "UndoButton", canvas, undoX, "button_round", "undo", "undo")->gameObject();
    RedoTool(ui, canvas, c, redoX);
    OverlayToggle(ui, canvas, c, overlayX);
    Preview(ui, canvas, c, previewX);
}

engine::Button* WideButton(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                           float width, const std::string& face, const std::string& icon, const std::string& text,
                           engine::Color ink) {
    engine::GameObject* object = ui.Centred(name, parent, x, y, width, 140.0f);
    engine::Image* image = ui.Fill(object, engine::Color::White(), UiBuilder::MainSprite(face));
    image->type = engine::Image::Type::Sliced;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    object->AddComponent<AudioController>();
    object->AddComponent<DisabledLook>();
    // The 80 wide icon ends 60 short of the right edge. The caption then runs from 60 inside the
    // left edge to exactly where the icon begins; at a width of 500 that is -190 to 110. Without
    // an icon it is centred, with 24 free on each side.
    const float iconX = icon.empty() ? 0.0f : width * 0.5f - 100.0f;
    if (!icon.empty()) Icon(ui, "Icon", object, iconX, 0.0f, 80.0f, icon)->color = ink;
    engine::Text* caption = Line(ui, "Label", object, icon.empty() ? 0.0f : -40.0f, 0.0f,
                                 width - (icon.empty() ? 48.0f : 200.0f), 100.0f, 48, ink, engine::FontWeight::Medium);
    caption->text = text;
    caption->bestFit = true;  // long translations shrink instead of breaking the line
    caption->wrap = false;
    caption->minSize = style::kSmallPrintSize;
    caption->maxSize = 48;
    return button;
}

// Returns the inner panel for the caller to fill, but the object that is switched on and off is
// its parent, the dim layer. Activating the panel alone would show nothing. The close function is
// run by ClosesOnBack, and it has to do the hiding itself.
engine::GameObject* DimmedPanel(UiBuilder& ui, engine::GameObject* canvas, const std::string& name, float width,
                                float height, std::function<void()> close) {
    engine::GameObject* dim = ui.world.CreateObject(name, canvas);
    engine::Stretch(dim->rect());
    ui.Fill(dim, kDim);  // takes every touch meant for the screen behind
    dim->AddComponent<engine::ClosesOnBack>()->close = std::move(close);
    engine::GameObject* panel = ui.Centred("Panel", dim, 0.0f, 0.0f, width, height);
    ui.Fill(panel, style::kSurface, ui.panel);
    UiBuilder::GrowWithCanvas(panel);
    dim->SetActive(false);
    return panel;
}

// Finds captions by the child name "Label", which WideButton gives them. Null buttons and buttons
// without such a child are skipped, so a caller may pass optional ones.
void OneCaptionSize(std::initializer_list<engine::Button*> buttons) {
    std::vector<engine::Text*> captions;
    for (engine::Button* button : buttons) {
        engine::GameObject* label = button != nullptr ? button->gameObject()->FindChild("Label") : nullptr;
        if (auto* caption = label != nullptr ? label->GetComponent<engine::Text>() : nullptr) captions.push_back(caption);
    }
    engine::TextSizeGroup::Tie(captions);
}

engine::Button* CancelAndActionButtons(UiBuilder& ui, engine::GameObject* panel, float width, float height,
                                       std::function<void()> cancel, const std::string& name, const std::string& face,
                                       const std::string& icon, const std::string& text, engine::Color ink) {
    const float y = -height * 0.5f + style::kMargin + 70.0f;
    // Three margins, left, middle and right, are taken off before the width is halved. With a
    // width of 900 and a margin of 40, say, each button is 390 wide and centred 215 from the
    // middle, so they cover -410 to -20 and 20 to 410. The 70 in y is half of WideButton's height.
    const float half = (width - 3.0f * style::kMargin) * 0.5f;
    const float x = (half + style::kMargin) * 0.5f;
    engine::Button* cancelButton = WideButton(ui, "CancelButton", panel, -x, y, half, "button", "close",
                                              LanguageManager::GetStringByKey("cancel"), style::kTitle);
    cancelButton->onClick.AddListener(std::move(cancel));
    engine::Button* action = WideButton(ui, name, panel, x, y, half, face, icon, text, ink);
    OneCaptionSize({cancelButton, action});
    // Cancel is already wired; the action button is returned so that the caller can add its
    // listener.
    return action;
}

namespace {

// Shows the panel's replay button while the game just won has a replay.
class WinReplayShown : public engine::Component {
public:
    engine::Ref<GameLogicBase> board;
    // The corner object that holds the round button and its caption, so that both come and go
    // together.
    engine::Ref<engine::GameObject> button;

protected:
    void Update() override {
        const GameLogicBase* c = board.get();
        engine::GameObject* shown = button.get();
        if (c == nullptr || shown == nullptr) return;
        // A replay with no picture counts as no replay, and the game must also be over.
        const bool has = !c->GameReplay().picture.empty() && c->mGameStatus == GameStatus::Enum_Over;
        if (shown->activeSelf() != has) shown->SetActive(has);
    }
    // Asks for no frames of its own, as it merely follows state that is changed elsewhere.
    bool NeedsNextFrame() const override { return false; }
};

// A round button in the panel's top-right corner with its caption under it.
void WinReplayButton(UiBuilder& ui, engine::GameObject* panel, GameLogicBase& c) {
    // The listener keeps this Ref and not the plain reference c, so it can find out at the click
    // whether the controller is still there.
    const engine::Ref<GameLogicBase> controller(&c);
    engine::GameObject* corner = Anchored(ui, "Replay", panel, {1.0f, 1.0f}, {-style::kMargin - kRound * 0.5f, -150.0f},
                                          {kRound + 80.0f, kRound + 80.0f});
    engine::Button* button =
        IconRoundButton(ui, "ReplayButton", corner, {0.5f, 1.0f}, {0.0f, -kRound * 0.5f}, "button_round", "play");
    button->onClick.AddListener([controller] {
        GameLogicBase* board = controller.get();
        if (board == nullptr || board->GameReplay().picture.empty()) return;
        // Must be set before LoadScene: the replay and the name of the present scene pass to the
        // replay screen through this global.
        shell::gReplayToWatch = shell::ReplayToWatch{board->GameReplay(), board->world().sceneName()};
        board->world().LoadScene(kSceneNameReplay);
    });
    engine::Text* caption = Line(ui, "Caption", corner, 0.0f, -kRound * 0.5f - 20.0f, kRound + 80.0f, 48.0f,
                                 style::kSmallPrintSize, style::kLabel);
    caption->text = LanguageManager::GetStringByKey("replay");
    UiBuilder::FitOneLine(caption, style::kSmallPrintSize - 8);
    // Sits on the panel, not on the corner it switches, so that hiding the corner does not switch
    // off the component that has to show it again.
    auto* shown = panel->AddComponent<WinReplayShown>();
    shown->board = controller;
    shown->button = corner;
}

}  // namespace

// There are two layers: the clear root covers the screen and is what mWinPanel holds, to be shown
// or hidden as a whole; the card inside it is returned for the caller's buttons. levelText is
// written without a test and must not be null.
engine::GameObject* WinPanel(UiBuilder& ui, engine::GameObject* canvas, GameLogicBase& c, float height,
                             engine::GameObject** levelText) {
    constexpr float width = kPanelWidth;
    const engine::Ref<GameLogicBase> controller(&c);
    // Clear, but it takes every touch meant for the board: a tap there hides or shows the card.
    engine::GameObject* root = ui.world.CreateObject("WinPanel", canvas);
    engine::Stretch(root->rect());
    ui.Fill(root, engine::Color::Clear());
    root->AddComponent<engine::Button>()->onClick.AddListener([controller] {
        if (controller) WinMoment::OnTap(*controller.get());
    });
    root->AddComponent<engine::ClosesOnBack>()->close = [controller] {
        if (controller) controller->ShowWinUI(false);
    };
    // Anchored to the bottom of the screen: adding half the height puts the card's lower edge at
    // kCardBottom, however tall the caller makes it.
    engine::GameObject* panel = Anchored(ui, "Panel", root, {0.5f, 0.0f},
                                         {0.0f, WinMoment::kCardBottom + height * 0.5f}, {width, height});
    ui.Fill(panel, style::kSurface, ui.panel);
    root->SetActive(false);

    // The rows below are placed by their distance from the card's top edge. The last, the time, is
    // centred at 415 and 64 high, so it ends 447 down; the height beyond that is free for the
    // caller's buttons.
    const float top = height * 0.5f;
    Icon(ui, "Star", panel, 0.0f, top - 80.0f, 110.0f, "win_star");
    engine::Text* title = Line(ui, "Title", panel, 0.0f, top - 180.0f, width - 96.0f, 80.0f, style::kCardTitleSize,
                               style::kTitle, engine::FontWeight::Medium);
    title->gameObject()->AddComponent<LocalLanguageController>()->strEnumID = LanguageManager::well_done;
    *levelText =
        Line(ui, "LevelText", panel, 0.0f, top - 245.0f, width - 96.0f, 52.0f, style::kLabelSize, style::kLabel)
            ->gameObject();
    ui.Fill(ui.Centred("Rule", panel, 0.0f, top - 290.0f, width - 192.0f, 2.0f), style::kHairline);
    c.mWinPanelMoveText = Line(ui, "MoveText", panel, 0.0f, top - 345.0f, width - 96.0f, 64.0f, style::kNumberSize,
                               style::kTitle, engine::FontWeight::Medium)
                              ->gameObject();
    c.mWinPanelTimeText = Line(ui, "TimeText", panel, 0.0f, top - 415.0f, width - 96.0f, 64.0f, style::kNumberSize,
                               style::kTitle, engine::FontWeight::Medium)
                              ->gameObject();
    WinReplayButton(ui, panel, c);
    c.mWinPanel = root;
    return panel;
}

// Gives null for an empty reference, and also when the object has no Button, so the result needs a
// test before use.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace play_board
