/*
 * Builds the campaign level scene in code: the entry point makes the canvas, the centred column
 * and the controller, then four builders add the counters with the board, the tools, the win panel
 * and the reset dialog. Buttons are wired straight to controller methods, and the objects the
 * controller needs later are stored in its fields as they are made. Some steps read such a field,
 * or look up a child, that a shared play_board helper was to provide just before, so the order
 * inside a builder matters. Many positions are derived from the board's size so that edges line
 * up.
 */
#include "screens/main/MainScreen.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/widgets/Pulse.h"
#include "screens/widgets/StarRow.h"
#include "screens/main/MainController.h"
#include "shell/LanguageManager.h"

namespace {

namespace pb = play_board;

// Canvas units at the 1080 x 1920 reference, laid out in the centred column: top bar
// 0-200, counters 236-356, the board with its labels 380-1400, the tools 1424-1624, the
// preview and the video button 1648-1872. The top bar keeps to the top edge and the tools
// to the bottom one; the counters and the board grow between them where the screen has room.
constexpr float kBoardY = 70.0f;  // the board's centre above the column's centre
constexpr float kCounterHeight = 120.0f;
// Works upwards from the board: kBoardY + kReach + 24 is the pills' lower edge, and half their
// height, 60, leads from there to their centre. A change of kCounterHeight therefore keeps the gap
// of 24.
constexpr float kInfoY = kBoardY + pb::kReach + 24.0f + kCounterHeight * 0.5f;
constexpr float kToolsY = 426.0f;  // above the bottom edge
constexpr float kToolsTop = kToolsY + pb::kRound * 0.5f + 10.0f;  // the badges reach above the buttons
constexpr float kToolStep = 200.0f;
// The row's centre above the bottom edge. At the reference that is 1920 - 160 = 1760, and the
// preview's 200 + 24 units reach 112 either way, which gives the 1648-1872 above.
constexpr float kBottomRowY = 160.0f;
constexpr float kPreview = 200.0f;
constexpr float kBoardEdge = pb::kArea * 0.5f + 12.0f;  // the board frame's half width
constexpr engine::Vector2 kBottom{0.5f, 0.0f};

std::string Localised(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// A label that shrinks to fit its box rather than leaving it.
engine::Text* FittedLine(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y,
                         float width, float height, int size, engine::Color color, engine::FontWeight weight,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    // Returns the label itself, so callers can set its text or take its game object. The smallest
    // size is two thirds of the small print; the multiplication comes first because 2 / 3 alone is
    // 0 in whole numbers.
    return UiBuilder::FitOneLine(pb::Line(ui, name, parent, x, y, width, height, size, color, weight, alignment),
                                 style::kSmallPrintSize * 2 / 3);
}

// A counter pill with the record under its value: the value's and the record's labels.
std::pair<engine::GameObject*, engine::GameObject*> RecordCounter(UiBuilder& ui, engine::GameObject* parent,
                                                                  const std::string& name, float x,
                                                                  const std::string& icon) {
    constexpr float width = pb::kCounterWidth;
    engine::GameObject* card = ui.Centred(name, parent, x, kInfoY, width, kCounterHeight);
    ui.Fill(card, style::kSurface, ui.button);
    // Centred 52 from the pill's left edge and 56 wide, the icon covers 24 to 80 of the width.
    pb::Icon(ui, "Icon", card, -width * 0.5f + 52.0f, 0.0f, 56.0f, icon);
    constexpr float textX = 40.0f;
    // With its centre at 40 and 128 less than the pill's width, the text runs from 104 after the
    // left edge to 24 before the right one. That leaves 24 between icon and text as well; change
    // textX and the 128 together.
    constexpr float textWidth = width - 128.0f;
    // The value spans -10 to 46 and the record under it -50 to -10, so the two lines meet without
    // overlapping inside the pill's -60 to 60.
    engine::Text* value = FittedLine(ui, "Text", card, textX, 18.0f, textWidth, 56.0f, style::kLabelSize + 4,
                                     style::kTitle, engine::FontWeight::Medium, engine::TextAnchor::MiddleLeft);
    engine::Text* best = FittedLine(ui, "Best", card, textX, -30.0f, textWidth, 40.0f, style::kSmallPrintSize - 4,
                                    style::kLabel, engine::FontWeight::Regular, engine::TextAnchor::MiddleLeft);
    // The value comes first and the record second; the callers unpack the pair in that order.
    return {value->gameObject(), best->gameObject()};
}

// Puts the title and the back button on the column's top edge, and the counters and board in a
// region of the canvas that takes up the height left between top bar and tools.
void BuildInfo(UiBuilder& ui, engine::GameObject* canvas, engine::GameObject* column, MainController& c) {
    engine::GameObject* bar = pb::Anchored(ui, "TopBar", column, {0.5f, 1.0f}, {0.0f, -style::kTopBarHeight * 0.5f},
                                           {600.0f, style::kTopBarHeight});
    // The two title lines share the bar: this one spans -22 to 74 around its centre, the level
    // number -78 to -22.
    c.mLevelTypeText = FittedLine(ui, "LevelTypeText", bar, 0.0f, 26.0f, 560.0f, 96.0f, style::kScreenTitleSize,
                                  style::kTitle, engine::FontWeight::Medium)
                           ->gameObject();
    c.mLevelNumberText = FittedLine(ui, "LevelNumberText", bar, 0.0f, -50.0f, 560.0f, 56.0f, style::kLabelSize,
                                    style::kAmber, engine::FontWeight::Regular)
                             ->gameObject();
    // Anchored to the column's top left corner. Half the button's size is added to the margin
    // because the position is the button's centre, and half the bar's height puts it level with
    // the title.
    engine::Button* back = pb::RoundButton(ui, "BackButton", column, {0.0f, 1.0f},
                                           {style::kMargin + pb::kRound * 0.5f, -style::kTopBarHeight * 0.5f},
                                           "button_round");
    pb::Icon(ui, "Icon", back->gameObject(), 0.0f, 0.0f, 96.0f, "back");
    pb::Wire(back, engine::Ref<MainController>(&c), &MainController::OnBackButtonClicked);

    // The insets are the top bar's height and kToolsTop, which counts the badges too, so the
    // region ends above them.
    engine::GameObject* board = ui.Growing("BoardRegion", canvas, style::kTopBarHeight, kToolsTop);
    // Places each pill's outer edge on the board area's edge: side plus half a pill is kArea / 2.
    constexpr float side = (pb::kArea - pb::kCounterWidth) * 0.5f;
    std::tie(c.mMoveText, c.mBestMoveText) = RecordCounter(ui, board, "MoveCounter", -side, "moves");
    std::tie(c.mTimeText, c.mBestTimeText) = RecordCounter(ui, board, "TimeCounter", side, "clock");
    pb::Build(ui, board, c, kBoardY);
}

// Lays out the five tools in one row and the preview with the video button under it. The
// controller keeps the buttons whose look or state it changes while playing.
void BuildTools(UiBuilder& ui, engine::GameObject* column, MainController& c) {
    const engine::Ref<MainController> controller(&c);
    // Positions count in steps from the middle tool: -2 gives -400, 0 the centre, 2 gives 400.
    const auto x = [](float k) { return k * kToolStep; };
    engine::Button* undo = pb::ToolButton(ui, "UndoButton", column, x(-2.0f), "button_round", "undo", "undo", kToolsY);
    c.mUndoButton = undo->gameObject();
    pb::Wire(undo, controller, &MainController::UndoMove);
    // What an undo costs, shown before it is paid; the controller shows it while hints remain.
    engine::GameObject* cost = ui.Centred("CostBadge", undo->gameObject(), 52.0f, 50.0f, 76.0f, 52.0f);
    // The badge overlaps the button, so it takes no raycasts and a tap on it still counts for the
    // button beneath.
    ui.Fill(cost, style::kCoral, ui.small)->raycastTarget = false;
    FittedLine(ui, "Text", cost, 0.0f, 0.0f, 68.0f, 46.0f, style::kSmallPrintSize, engine::Color::White(),
               engine::FontWeight::Medium)
        ->text = "-1";
    pb::RedoTool(ui, column, c, x(-1.0f), kToolsY);

    engine::Button* hint = pb::ToolButton(ui, "HintButton", column, x(0.0f), "button_round", "hint", "hint", kToolsY);
    // Offset to the button's upper right corner: 84 x 60 around (52, 50) reaches from 10 to 94
    // across and from 20 to 80 up, measured from the button's centre.
    engine::GameObject* badge = ui.Centred("Badge", hint->gameObject(), 52.0f, 50.0f, 84.0f, 60.0f);
    engine::Image* pill = ui.Fill(badge, engine::Color::White(), UiBuilder::MainSprite("badge"));
    // Sliced drawing stretches the middle of the sprite and keeps its rounded ends in shape at
    // this size.
    pill->type = engine::Image::Type::Sliced;
    pill->raycastTarget = false;
    FittedLine(ui, "Count", badge, 0.0f, 0.0f, 72.0f, 50.0f, style::kSmallPrintSize, style::kDarkText,
               engine::FontWeight::Medium);
    c.mHintButton = hint->gameObject();
    pb::Wire(hint, controller, &MainController::OnHintButtonClicked);

    pb::OverlayToggle(ui, column, c, x(1.0f), kToolsY);
    // The button is taken from the controller's field, so the toggle has to be built before this
    // line.
    pb::Wire(pb::ButtonOf(c.mABC123Button), controller, &MainController::OnABC123ButtonClicked);

    engine::Button* reset = pb::ToolButton(ui, "ResetButton", column, x(2.0f), "button_round", "reset",
                                           LanguageManager::LANGUAGE_STRING_RESET, kToolsY);
    pb::Wire(reset, controller, &MainController::OnResetLevelButtonClicked);

    // The preview and its surround are 224 wide, so a centre 112 inside the board frame's left
    // edge makes both left edges meet.
    pb::Preview(ui, column, c, -kBoardEdge + (kPreview + 24.0f) * 0.5f, kBottomRowY, kPreview);
    // The video button takes the rest of the row: it starts one margin after the preview's 224
    // units and ends at the board frame's right edge. A wider preview narrows it by as much.
    constexpr float videoLeft = -kBoardEdge + kPreview + 24.0f + style::kMargin;
    constexpr float videoWidth = kBoardEdge - videoLeft;
    // A row without size serves as the origin at the bottom centre, so the button's x can be given
    // from the column's middle.
    engine::GameObject* row = pb::Anchored(ui, "VideoRow", column, kBottom, {0.0f, kBottomRowY}, {0.0f, 0.0f});
    engine::Button* video = pb::WideButton(ui, "VideoButton", row, videoLeft + videoWidth * 0.5f, 0.0f, videoWidth,
                                           "button_primary", "video", "", style::kDarkText);
    video->interactable = false;  // until a video is ready
    c.mWatchVideoButton = video->gameObject();
    video->gameObject()->AddComponent<Pulse>();
    pb::Wire(video, controller, &MainController::OnVideoButtonClicked);
}

// The win card of the campaign with the records, their marks, the bonus and the hints.
void BuildWinPanel(UiBuilder& ui, engine::GameObject* canvas, MainController& c) {
    constexpr float height = 850.0f;
    constexpr float top = height * 0.5f;
    engine::GameObject* levelText = nullptr;
    // The shared panel comes first: the code below moves its star, title and level text, and the
    // result lines reached through the controller's fields. It must also set levelText, which is
    // used at once without a null check.
    engine::GameObject* panel = pb::WinPanel(ui, canvas, c, height, &levelText);
    c.mWinPanelLevelText = levelText;
    levelText->GetComponent<engine::Text>()->color = style::kAmber;

    // The stars earned instead of the one star, with what they were measured against under them.
    panel->FindChild("Star")->SetActive(false);
    BuildStarRow(ui, panel, 0.0f, top - 65.0f, 90.0f, 116.0f)->AddComponent<StarRowFill>();
    FittedLine(ui, "ShortestText", panel, 0.0f, top - 135.0f, pb::kPanelWidth - 96.0f, 40.0f,
               style::kSmallPrintSize, style::kLabel, engine::FontWeight::Regular);
    panel->FindChild("Title")->rect().anchoredPosition.y = top - 192.0f;
    levelText->rect().anchoredPosition.y = top - 255.0f;

    // Each result on the left, its new-record mark on the right, its best under it.
    const auto result = [&](const GameLogicBase::ObjectRef& line, float y) {
        engine::GameObject* object = line.get();
        object->rect().anchoredPosition = {-110.0f, y};
        object->rect().sizeDelta = {560.0f, 72.0f};
        object->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    };
    const auto best = [&](const std::string& name, float y) {
        return FittedLine(ui, name, panel, -110.0f, y, 560.0f, 56.0f, style::kLabelSize, style::kLabel,
                          engine::FontWeight::Regular, engine::TextAnchor::MiddleLeft)
            ->gameObject();
    };
    // A record ribbon says so in words.
    const auto mark = [&](const std::string& name, float y) {
        engine::GameObject* ribbon = ui.Centred(name, panel, 290.0f, y, 200.0f, 60.0f);
        ui.Fill(ribbon, style::kCoral, ui.small)->raycastTarget = false;
        FittedLine(ui, "Text", ribbon, 0.0f, 0.0f, 184.0f, 52.0f, style::kSmallPrintSize, engine::Color::White(),
                   engine::FontWeight::Medium)
            ->text = Localised("new_best");
        // Ribbons start hidden, so a win without a record needs no change to them.
        ribbon->SetActive(false);
        return ribbon;
    };
    // Positions count down from the panel's upper edge, top = 425: the moves sit at 85 with their
    // best at 30, the time at -30 with its best at -85. Each ribbon uses the same offset as its
    // result, so change both together.
    result(c.mWinPanelMoveText, top - 340.0f);
    c.mWinPanelMoveNewRecordImage = mark("MoveNewRecord", top - 340.0f);
    c.mWinPanelBestMoveText = best("BestMoveText", top - 395.0f);
    result(c.mWinPanelTimeText, top - 455.0f);
    c.mWinPanelTimeNewRecordImage = mark("TimeNewRecord", top - 455.0f);
    c.mWinPanelBestTimeText = best("BestTimeText", top - 510.0f);
    ui.Fill(ui.Centred("Rule2", panel, 0.0f, top - 555.0f, pb::kPanelWidth - 192.0f, 2.0f), style::kHairline);
    c.mWinPanelBonusText = FittedLine(ui, "BonusText", panel, 0.0f, top - 615.0f, pb::kPanelWidth - 96.0f, 64.0f, 48,
                                      style::kAmber, engine::FontWeight::Medium)
                               ->gameObject();
    const engine::Ref<MainController> controller(&c);
    // Counted up from the panel's lower edge at -425, to the centre of the button row.
    const float buttonsY = -top + style::kMargin + 70.0f;
    engine::Button* home = pb::WideButton(ui, "HomeButton", panel, -pb::kPanelWidth * 0.5f + style::kMargin + 150.0f,
                                          buttonsY, 300.0f, "button", "home", Localised("back"), style::kTitle);
    pb::Wire(home, controller, &MainController::OnBackButtonClicked);
    // Half the width, 198, is taken off so that the right edge stands one margin inside the panel,
    // as the home button's left edge does with its 150.
    engine::Button* next = pb::WideButton(ui, "NextButton", panel, pb::kPanelWidth * 0.5f - style::kMargin - 198.0f,
                                          buttonsY, 396.0f, "button_primary", "next", Localised("next_level"),
                                          style::kDarkText);
    pb::Wire(next, controller, &MainController::NextLevel);
}

void BuildResetPanel(UiBuilder& ui, engine::GameObject* canvas, MainController& c) {
    constexpr float width = pb::kPanelWidth;
    constexpr float height = 580.0f;
    constexpr float top = height * 0.5f;
    const engine::Ref<MainController> controller(&c);
    // The dialog's own cancel: it only hides the dialog.
    const std::function<void()> cancel = pb::Bind(controller, &MainController::ShowResetPanel, false);
    engine::GameObject* panel = pb::DimmedPanel(ui, canvas, "ResetPanel", width, height, cancel);
    FittedLine(ui, "Title", panel, 0.0f, top - 100.0f, width - 96.0f, 88.0f, style::kCardTitleSize, style::kTitle,
               engine::FontWeight::Medium)
        ->text = Localised(LanguageManager::LANGUAGE_STRING_RESET_LEVEL_TITLE);
    engine::Text* content =
        ui.Label(ui.Centred("Content", panel, 0.0f, top - 250.0f, width - 120.0f, 180.0f),
                 Localised(LanguageManager::LANGUAGE_STRING_RESET_LEVEL_CONTENT), style::kLabelSize, style::kLabel,
                 engine::TextAnchor::MiddleCenter);
    content->wrap = true;

    engine::Button* ok = pb::CancelAndActionButtons(
        ui, panel, width, height, cancel, "OKButton", "button_danger", "reset", Localised(LanguageManager::LANGUAGE_STRING_RESET), style::kTitle);
    pb::Wire(ok, controller, &MainController::OnResetLevelDialogOKClicked);
    // Keeps the parent rather than the card, so that showing or hiding it takes the card and what
    // surrounds it together.
    c.mResetPanel = panel->parent();
}

}  // namespace

// The controller is made before the builders because they write into its fields and wire buttons
// to it. The operations are bound last, when the whole scene stands.
void BuildMainScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    engine::GameObject* column = ui.Column(canvas);
    auto* c = play_board::AddController<MainController>(world, canvas);

    BuildInfo(ui, canvas, column, *c);
    BuildTools(ui, column, *c);
    BuildWinPanel(ui, canvas, *c);
    BuildResetPanel(ui, canvas, *c);
    MainController::BindOperations(world);
}
