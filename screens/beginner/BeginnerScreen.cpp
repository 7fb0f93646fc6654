/*
 * Builds the tutorial's object tree in code and stores references to the parts that change in one
 * BeginnerController. BuildBeginnerScene makes the canvas and the controller first, because the
 * helpers below write their buttons, labels and panels straight into the controller's fields. Only
 * when those fields are filled does it connect button clicks and register the operations by name.
 * Nothing here runs the tutorial itself: after building, control passes to the controller through
 * these references and clicks.
 */
#include "screens/beginner/BeginnerScreen.h"

#include "engine/scene/BindOperation.h"
#include "engine/ui/Text.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/beginner/BeginnerController.h"
#include "shell/LanguageManager.h"
#include "shell/SceneFlow.h"

namespace {

// Canvas units. The top bar keeps to the top edge and the tool row to the bottom edge;
// the board, its counters and the tip grow between them where the screen has room.
constexpr float kBoardY = 90.0f;  // the board's centre above the canvas centre
constexpr float kToolsTop = 392.0f;  // the preview frame's top edge above the bottom one
// Objects are placed by their centre, so this adds the board's reach, a gap of 24 and half a
// counter's height to get counters that sit just above the board.
constexpr float kInfoY = kBoardY + play_board::kReach + 24.0f + play_board::kCounterHeight * 0.5f;
constexpr float kTipY = kBoardY - play_board::kReach - 72.0f;

using namespace play_board;

// The two round buttons hang on the canvas's top right corner rather than on the bar, whose width
// is fixed at 800. On a wider canvas they therefore keep to the screen's edge while the titles
// stay centred.
void BuildTopBar(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    engine::GameObject* bar = Anchored(ui, "TopBar", canvas, {0.5f, 1.0f}, {0.0f, -style::kTopBarHeight * 0.5f},
                                       {800.0f, style::kTopBarHeight});
    c.mLevelTypeText = Line(ui, "LevelTypeText", bar, 0.0f, 26.0f, 560.0f, 96.0f, style::kScreenTitleSize,
                            style::kTitle, engine::FontWeight::Medium)
                           ->gameObject();
    c.mLevelNumberText =
        Line(ui, "LevelNumberText", bar, 0.0f, -50.0f, 560.0f, 56.0f, style::kLabelSize, style::kAmber)->gameObject();

    // Centre of the outermost button, measured back from the right edge: the margin plus half a
    // button. The music button sits one full button and a gap of 24 further left.
    const float right = -style::kMargin - kRound * 0.5f;
    c.mSoundButton =
        RoundButton(ui, "SoundButton", canvas, {1.0f, 1.0f}, {right, -style::kTopBarHeight * 0.5f}, "sound_on")
            ->gameObject();
    c.mMusicButton = RoundButton(ui, "MusicButton", canvas, {1.0f, 1.0f},
                                 {right - kRound - 24.0f, -style::kTopBarHeight * 0.5f}, "music_on")
                         ->gameObject();
}

void BuildBoard(UiBuilder& ui, engine::GameObject* screen, BeginnerController& c) {
    engine::GameObject* canvas = ui.Growing("BoardRegion", screen, style::kTopBarHeight, kToolsTop);
    // Puts each counter's outer edge level with the board area's edge. With an area of 1000 and a
    // counter 300 wide, the centre lies at 350 and the outer edge at 350 + 150 = 500, half the
    // area.
    constexpr float side = (kArea - play_board::kCounterWidth) * 0.5f;
    c.mMoveText = play_board::Counter(ui, "MoveCounter", canvas, -side, kInfoY, "moves");
    c.mTimeText = play_board::Counter(ui, "TimeCounter", canvas, side, kInfoY, "clock");
    play_board::Build(ui, canvas, c, kBoardY);

    // The hand lies over the blocks in the board's own frame: centre at the origin.
    engine::GameObject* layer = ui.Centred("HandLayer", canvas, 0.0f, kBoardY, kArea, kArea);
    // One row or column of the tutorial's 3x3 board, so the panel covers exactly one line. A
    // different board size would need a different divisor here.
    const float line = kArea / 3.0f;
    engine::GameObject* hand = ui.Centred("HandPanel", layer, 0.0f, 0.0f, kArea, line);
    // A band along the middle of the line, so the picture stays in view above and below it.
    engine::GameObject* track = ui.Centred("Track", hand, 0.0f, 0.0f, kArea - 40.0f, 150.0f);
    engine::Image* backdrop = ui.Fill(track, engine::Color::White(), UiBuilder::MainSprite("hand_track"));
    backdrop->type = engine::Image::Type::Sliced;
    Icon(ui, "Arrows", hand, 0.0f, 0.0f, 480.0f, "hand_arrows");
    // The position given here is where the pivot lands, so once the pivot moves to the fingertip
    // it is the tip, not the picture's middle, that rests 70 right of and 20 below the line's
    // centre.
    engine::GameObject* glove = ui.Centred("Hand", hand, 70.0f, -20.0f, 240.0f, 240.0f);
    // Measured on a 200 x 200 picture from its top left, while pivots count from the bottom, hence
    // the 1 minus. The result is 0.31 across and 0.85 up, or 74.4 and 204 units on the 240-unit
    // glove.
    glove->rect().pivot = {62.0f / 200.0f, 1.0f - 30.0f / 200.0f};  // the fingertip
    Picture(ui, glove, "hand");
    // The hand covers the very blocks the player has to drag, so its images must not catch
    // touches. This has to come after the last image is added under the panel, or that image would
    // still block the drag.
    for (engine::Image* image : hand->GetComponentsInChildren<engine::Image>()) image->raycastTarget = false;
    c.mHandPanel = hand;

    c.mTipText = Line(ui, "TipText", canvas, 0.0f, kTipY, kArea, 96.0f, style::kLabelSize, style::kLabel)->gameObject();
    c.mTipText->GetComponent<engine::Text>()->wrap = true;
}

void BuildWinPanel(UiBuilder& ui, engine::GameObject* canvas, BeginnerController& c) {
    engine::GameObject* levelText = nullptr;
    // WinPanel hands back the level label through its last argument, so the controller's field can
    // only be set after the call.
    engine::GameObject* panel = WinPanel(ui, canvas, c, kWinPanelHeight, &levelText);
    c.mWinPanelLevelText = levelText;
    // Counted up from the panel's bottom edge, which lies half the panel's height below its
    // centre, so the button keeps its distance from that edge when kWinPanelHeight changes.
    engine::Button* next = WideButton(ui, "NextButton", panel, 0.0f, -kWinPanelHeight * 0.5f + style::kMargin + 70.0f,
                                      600.0f, "button_primary", "next",
                                      LanguageManager::GetStringByKey("next_level"), style::kDarkText);
    Wire(next, engine::Ref<BeginnerController>(&c), &BeginnerController::OnNextLevelButtonClicked);
}

}  // namespace

void BuildBeginnerScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    auto* c = AddController<BeginnerController>(world, canvas);

    BuildTopBar(ui, canvas, *c);
    BuildBoard(ui, canvas, *c);
    Tools(ui, canvas, *c, -410.0f, -250.0f, 330.0f, 0.0f);
    BuildWinPanel(ui, canvas, *c);

    const engine::Ref<BeginnerController> controller(c);
    // These four calls read the controller's fields, so they must stay below the helpers that
    // create the buttons.
    Wire(ButtonOf(c->mMusicButton), controller, &BeginnerController::OnMusicButtonClicked);
    Wire(ButtonOf(c->mSoundButton), controller, &BeginnerController::OnSoundButtonClicked);
    Wire(ButtonOf(c->mUndoButton), controller, &BeginnerController::UndoMove);
    Wire(ButtonOf(c->mABC123Button), controller, &BeginnerController::OnABC123ButtonClicked);

    // The shared game operations are bound by the base class; the three bindings after it add only
    // what the tutorial has of its own. The strings are lookup names, so renaming a method does
    // not rename its operation.
    GameLogicBase::BindOperations(world);
    const std::string name = "BeginnerController";
    engine::BindOperation<BeginnerController>(world, name, "OnNextLevelButtonClicked",
                                              &BeginnerController::OnNextLevelButtonClicked);
    engine::BindOperation<BeginnerController>(world, name, "OnMusicButtonClicked",
                                              &BeginnerController::OnMusicButtonClicked);
    engine::BindOperation<BeginnerController>(world, name, "OnSoundButtonClicked",
                                              &BeginnerController::OnSoundButtonClicked);
}
