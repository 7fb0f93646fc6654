/*
 * Builds the whole widget tree of the practice scene in code and ties it to one controller.
 * BuildPracticeScene makes the canvas and the controller, then hands both to one builder per
 * region. The builders create their objects, wire clicks to controller methods and store in the
 * controller's fields the objects it has to reach later. Order matters: the controller must exist
 * before the builders run, and the buttons wired through its fields must have been built first.
 * Positions inside a panel are mostly counted from its centre, so its top is plus half the height
 * and its bottom minus half.
 */
#include "screens/practice/PracticeScreen.h"

#include "engine/platform/Platform.h"
#include "engine/ui/GrowWithParent.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "screens/PlayBoard.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/practice/LevelIconController.h"
#include "screens/practice/PracticeCodeViews.h"
#include "screens/practice/PracticeController.h"
#include "screens/widgets/ButtonLongPress.h"
#include "screens/widgets/StarRow.h"
#include "services/AudioController.h"
#include "shell/LanguageManager.h"

namespace {

using namespace play_board;
using Ctrl = PracticeController;

// Canvas units; the board sits as in the other play screens.
constexpr float kBoardY = 90.0f;
// Centre of the counters: up from the board's centre by its reach, a gap of 24 and half a counter,
// so their lower edge stays 24 clear of the board.
constexpr float kInfoY = kBoardY + kReach + 24.0f + kCounterHeight * 0.5f;
constexpr float kToolY = kToolsY + 100.0f;  // the round tools, above the hint strategy
// Upper edge of the round tools, as kToolY is their centre. BuildBoard passes it on as the space
// to leave below the board region.
constexpr float kToolsTop = kToolY + kRound * 0.5f;
// The four round tools stand 165 apart: -410, -245, -80, 85. BuildTools centres the strategy
// button between the first and the last, at (-410 + 85) / 2 = -162.5, so moving either end moves
// that button too.
constexpr float kUndoX = -410.0f;
constexpr float kRedoX = -245.0f;
constexpr float kHintX = -80.0f;
constexpr float kOverlayX = 85.0f;
constexpr float kPreviewX = 330.0f;
constexpr float kChooserY = 100.0f;
constexpr float kChooserWidth = 500.0f;
constexpr float kChoosePanelWidth = 984.0f;
constexpr float kChoosePanelHeight = 1640.0f;
constexpr float kIconSide = 276.0f;
// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
const engine::Vector2 kTopRight{1.0f, 1.0f};
const engine::Vector2 kTopLeft{0.0f, 1.0f};
const engine::Vector2 kBottom{0.5f, 0.0f};

// The text is looked up once, while the scene is being built. Nothing here refreshes it
// afterwards.
std::string Say(const char* key) {
    return LanguageManager::GetStringByKey(key);
}

// Centred across the parent, so the width has to leave room on both sides for whatever shares the
// row. The choose panel passes 984 - 360 = 624, which keeps 180 free on each side of a title that
// has a close button in the corner.
engine::Text* Title(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float y, float width,
                    const char* key) {
    engine::Text* text = Line(ui, name, parent, 0.0f, y, width, 88.0f, style::kCardTitleSize, style::kTitle,
                              engine::FontWeight::Medium);
    text->text = Say(key);
    return text;
}

// The two outer buttons are anchored to the canvas corners and follow the screen's width, while
// the size controls sit in a bar of fixed width at the middle of the top edge. With anchors on the
// top edge, y runs downwards as negative numbers.
void BuildTopBar(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    const float y = -style::kTopBarHeight * 0.5f;
    // Positions name a button's centre, so half its size is added to leave exactly one margin
    // between its rim and the screen's edge.
    const float edge = style::kMargin + kRound * 0.5f;
    Wire(IconRoundButton(ui, "BackButton", canvas, kTopLeft, {edge, y}, "button_round", "back"), engine::Ref<Ctrl>(&c),
         &Ctrl::OnBackButtonClicked);
    Wire(IconRoundButton(ui, "ChooseButton", canvas, kTopRight, {-edge, y}, "button_round_primary", "picture"),
         engine::Ref<Ctrl>(&c), &Ctrl::OnAssetButtonClicked);

    engine::GameObject* bar = Anchored(ui, "TopBar", canvas, {0.5f, 1.0f}, {0.0f, y}, {560.0f, style::kTopBarHeight});
    Line(ui, "Caption", bar, 0.0f, 58.0f, 400.0f, 48.0f, style::kSmallPrintSize, style::kLabel)->text =
        Say("board_size");
    // Stored without a text: the controller holds the object and has to fill it.
    c.mLevelTypeText =
        Line(ui, "LevelTypeText", bar, 0.0f, -14.0f, 240.0f, 96.0f, style::kScreenTitleSize, style::kTitle,
             engine::FontWeight::Medium)
            ->gameObject();
    Wire(IconRoundButton(ui, "MinusButton", bar, {0.5f, 0.5f}, {-200.0f, -14.0f}, "button_round", "minus"),
         engine::Ref<Ctrl>(&c), &Ctrl::MinusMapSize);
    Wire(IconRoundButton(ui, "PlusButton", bar, {0.5f, 0.5f}, {200.0f, -14.0f}, "button_round", "plus"),
         engine::Ref<Ctrl>(&c), &Ctrl::AddMapSize);
}

// Here canvas is the region between the top bar and the tools, not the full canvas the other
// builders receive, so every y below counts from the middle of that region.
void BuildBoard(UiBuilder& ui, engine::GameObject* screen, Ctrl& c) {
    engine::GameObject* canvas = ui.Growing("BoardRegion", screen, style::kTopBarHeight, kToolsTop);
    // Lines the counters' outer edges up with the sides of the board area. With an area of 1000
    // and counters of 300, say, the centres fall at -350 and 350 and the outer edges at -500 and
    // 500.
    constexpr float side = (kArea - kCounterWidth) * 0.5f;
    c.mMoveText = Counter(ui, "MoveCounter", canvas, -side, kInfoY, "moves");
    c.mTimeText = Counter(ui, "TimeCounter", canvas, side, kInfoY, "clock");
    Build(ui, canvas, c, kBoardY);

    // The self-test, in development builds: its label carries the seed.
    engine::Button* test = WideButton(ui, "TestButton", canvas, 0.0f, kBoardY - kReach - 70.0f, 360.0f, "button",
                                      "shuffle", "1", style::kTitle);
    test->gameObject()->rect().sizeDelta.y = 96.0f;
    Wire(test, engine::Ref<Ctrl>(&c), &Ctrl::TestHintBug);
    // The button is made in every build and is not hidden here. The row below asks the platform
    // about the build on its own, so whatever shows or hides this button has to follow the same
    // condition.
    c.mTestButton = test->gameObject();
    // The puzzle code shares the row, beside the self-test where that is shown.
    BuildPuzzleCodeRow(ui, canvas, c, kBoardY - kReach - 70.0f, engine::Platform::Current().IsDevelopmentBuild());
}

void BuildTools(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    // Undo is only stored here; BuildPracticeScene wires it once all the regions are built. Hint,
    // by contrast, is wired on the spot.
    c.mUndoButton = ToolButton(ui, "UndoButton", canvas, kUndoX, "button_round", "undo", "undo", kToolY)->gameObject();
    RedoTool(ui, canvas, c, kRedoX, kToolY);
    OverlayToggle(ui, canvas, c, kOverlayX, kToolY);
    Preview(ui, canvas, c, kPreviewX);
    engine::Button* hint = ToolButton(ui, "HintButton", canvas, kHintX, "button_round_primary", "hint", "hint", kToolY);
    c.mHintButton = hint->gameObject();
    Wire(hint, engine::Ref<Ctrl>(&c), &Ctrl::OnHintButtonClicked);

    // The hint strategy: a tap moves on to the next one.
    engine::GameObject* chooser =
        Anchored(ui, "HintModeButton", canvas, kBottom, {(kUndoX + kOverlayX) * 0.5f, kChooserY}, {kChooserWidth, 96.0f});
    // Sliced drawing keeps the sprite's corners in shape on a button 500 wide and 96 high.
    engine::Image* face = ui.Fill(chooser, engine::Color::White(), UiBuilder::MainSprite("button"));
    face->type = engine::Image::Type::Sliced;
    auto* button = chooser->AddComponent<engine::Button>();
    button->targetGraphic = face;
    chooser->AddComponent<AudioController>();
    // The icons are centred at -194 and 198 and are 56 wide, so their inner edges lie at -166 and
    // 170. The name between them gets 500 - 220 = 280, from -140 to 140, and touches neither.
    Icon(ui, "Icon", chooser, -kChooserWidth * 0.5f + 56.0f, 0.0f, 56.0f, "hint")->color = style::kAmber;
    Icon(ui, "Next", chooser, kChooserWidth * 0.5f - 52.0f, 0.0f, 56.0f, "arrow_next")->color = style::kLabel;
    engine::Text* name = Line(ui, "Text", chooser, 0.0f, 0.0f, kChooserWidth - 220.0f, 80.0f, style::kLabelSize,
                              style::kTitle, engine::FontWeight::Medium);
    // Strategy names differ in length, so the text shrinks between the two sizes on a single line.
    // Wrapping would break out of the button's height.
    name->bestFit = true;
    name->wrap = false;
    name->minSize = style::kSmallPrintSize - 8;
    name->maxSize = style::kLabelSize;
    c.mHintModeText = name->gameObject();
    Wire(button, engine::Ref<Ctrl>(&c), &Ctrl::OnHintModeButtonClicked);
}

void BuildWinPanel(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    // Room under the results for the best of this picture at this size.
    constexpr float height = kWinPanelHeight + 130.0f;
    // WinPanel sets this through the pointer it is given, so it may be read only after that call.
    engine::GameObject* levelText = nullptr;
    engine::GameObject* panel = WinPanel(ui, canvas, c, height, &levelText);
    c.mLevelTypeTextWinPanel = levelText;
    // The extra 130 of height is split around the centre, which lifts the top by 65. Rows counted
    // from the top therefore keep their distance to it, and the new room opens at the bottom.
    const float top = height * 0.5f;
    ui.Fill(ui.Centred("Rule2", panel, 0.0f, top - 470.0f, kPanelWidth - 192.0f, 2.0f), style::kHairline);
    // Neither of these two lines gets a text or a controller field here. Their object names are
    // what is left to find them by, so keep the names.
    UiBuilder::FitOneLine(Line(ui, "BestTitle", panel, 0.0f, top - 515.0f, kPanelWidth - 96.0f, 48.0f,
                               style::kSmallPrintSize, style::kLabel),
                          style::kSmallPrintSize - 8);
    UiBuilder::FitOneLine(Line(ui, "BestText", panel, 0.0f, top - 570.0f, kPanelWidth - 96.0f, 60.0f,
                               style::kLabelSize + 4, style::kAmber, engine::FontWeight::Medium),
                          style::kSmallPrintSize);
    const float y = -height * 0.5f + style::kMargin + 70.0f;
    // Two buttons and three equal margins fill the width. With a panel of 1000 and margins of 40,
    // each button is 440 wide and centred at -240 or 240. The outer edges then lie at 460, which
    // is 40 from the panel's side.
    constexpr float width = (kPanelWidth - 3.0f * style::kMargin) * 0.5f;
    constexpr float x = (width + style::kMargin) * 0.5f;
    engine::Button* choose = WideButton(ui, "ChooseButton", panel, -x, y, width, "button", "", Say("choose_picture"),
                                        style::kTitle);
    engine::Button* again =
        WideButton(ui, "AgainButton", panel, x, y, width, "button_primary", "shuffle", Say("reset"), style::kDarkText);
    // A daily solve shares its result where other boards choose the next picture.
    engine::Button* share =
        WideButton(ui, "ShareButton", panel, -x, y, width, "button", "share", Say("share"), style::kTitle);
    Wire(choose, engine::Ref<Ctrl>(&c), &Ctrl::OnAssetButtonClicked);
    Wire(again, engine::Ref<Ctrl>(&c), &Ctrl::ReStart);
    Wire(share, engine::Ref<Ctrl>(&c), &Ctrl::OnShareButtonClicked);
    // All three are sized together, so the row keeps one caption size whether choose or share
    // stands beside the again button.
    OneCaptionSize({choose, again, share});
    c.mChooseButton = choose->gameObject();
    c.mShareButton = share->gameObject();
    // Share lies exactly on top of choose, so only one of the two may be active. Code that shows
    // one must hide the other.
    c.mShareButton->SetActive(false);
    // Found by name among the children WinPanel made, so a rename there would break this link.
    c.mWinPanelStar = panel->FindChild("Star");
    c.mWinPanelStars = BuildStarRow(ui, panel, 0.0f, top - 80.0f, 90.0f, 116.0f);
    c.mWinPanelStars->AddComponent<StarRowFill>();
    // The row starts hidden, while the single star stays as WinPanel left it.
    c.mWinPanelStars->SetActive(false);
}

// One picture of a list: its thumbnail on a card, its number, and in edit mode a frame
// with a check that the whole icon switches.
engine::GameObject* BuildIcon(engine::World& world, engine::GameObject* parent) {
    // Has a builder of its own because icons are also made later, through mCopyPreviewButton, when
    // the builder of the scene no longer exists.
    UiBuilder ui(world);
    engine::GameObject* icon = ui.Centred("PreviewButton", parent, 0.0f, 0.0f, kIconSide, kIconSide);
    engine::Image* face = ui.Fill(icon, engine::Color::White(), UiBuilder::MainSprite("card"));
    face->type = engine::Image::Type::Sliced;
    face->color = style::kRaised;
    auto* button = icon->AddComponent<engine::Button>();
    button->targetGraphic = face;
    icon->AddComponent<ButtonLongPress>();
    icon->AddComponent<AudioController>();
    auto* controller = icon->AddComponent<LevelIconController>();

    engine::GameObject* picture = world.CreateObject("Preview", icon);
    // The inset of 14 leaves the card visible as a border: 276 - 28 = 248 for the picture.
    engine::Stretch(picture->rect(), 14.0f, 14.0f, 14.0f, 14.0f);
    engine::Image* thumbnail = ui.Fill(picture, engine::Color::White());
    thumbnail->preserveAspect = true;
    // Lets taps through to the card, whose button opens the picture. The badge does the same.
    thumbnail->raycastTarget = false;
    controller->mPreviewImage = thumbnail;

    engine::GameObject* badge = Anchored(ui, "Number", icon, {0.0f, 0.0f}, {48.0f, 40.0f}, {72.0f, 56.0f});
    engine::Image* pill = ui.Fill(badge, engine::Color::White(), UiBuilder::MainSprite("badge"));
    pill->type = engine::Image::Type::Sliced;
    pill->color = {0.0f, 0.0f, 0.0f, 0.6f};
    pill->raycastTarget = false;
    engine::Text* number = ui.Caption(badge, "", style::kSmallPrintSize, style::kTitle);
    controller->mLevelNumberText = number;

    // Created after the picture and the badge, so it is drawn over both.
    engine::GameObject* select = world.CreateObject("SelectPanel", icon);
    engine::Stretch(select->rect());
    engine::GameObject* check = world.CreateObject("Toggle", select);
    engine::Stretch(check->rect());
    engine::Image* shade = ui.Fill(check, {0.0f, 0.0f, 0.0f, 0.25f}, UiBuilder::MainSprite("card"));  // takes the taps
    shade->type = engine::Image::Type::Sliced;
    // The toggle sits on the shade's own object, which covers the full icon. In edit mode a tap
    // therefore flips the selection and does not reach the button underneath.
    auto* toggle = check->AddComponent<engine::Toggle>();
    // 138 - 46 = 92, so a mark of 64 reaches from 60 to 124 and ends 14 inside the icon's edge,
    // level with the thumbnail.
    constexpr float corner = kIconSide * 0.5f - 46.0f;
    Icon(ui, "Off", check, corner, corner, 64.0f, "check_off");
    engine::Image* mark = Icon(ui, "Check", check, corner, corner, 64.0f, "check_on");
    engine::GameObject* on = world.CreateObject("On", check);
    engine::Stretch(on->rect());
    engine::Image* frame = ui.Fill(on, engine::Color::White(), UiBuilder::MainSprite("select_frame"));
    frame->type = engine::Image::Type::Sliced;
    frame->raycastTarget = false;
    // A toggle drives a single graphic. The frame takes that place, so the check needs the
    // listener below.
    toggle->graphic = frame;
    // The check follows the frame.
    mark->color.a = 0.0f;
    // Holds a reference that can be tested, so an event arriving after the image is gone does
    // nothing.
    toggle->onValueChanged.AddListener([check = engine::Ref<engine::Image>(mark)](bool selected) {
        if (check) check->color.a = selected ? 1.0f : 0.0f;
    });
    toggle->SetIsOnWithoutNotify(false);
    controller->mToggleButton = toggle;
    controller->mSelectPanel = select;
    select->SetActive(false);
    return icon;
}

// A list of icons, three a row, clipped to its viewport.
engine::GameObject* BuildList(UiBuilder& ui, engine::GameObject* panel, const std::string& name, float top,
                              float bottom, Ctrl::ObjectRef& view, Ctrl::ObjectRef& content) {
    engine::GameObject* list = ui.world.CreateObject(name, panel);
    // The order is left, bottom, right, top, all as insets from the panel's edges. The list thus
    // grows with the panel; at the design size it is 1640 - 280 - 380 = 980 high.
    engine::Stretch(list->rect(), style::kMargin, bottom, style::kMargin, top);
    ui.Fill(list, style::kBackgroundTop, ui.button);
    list->AddComponent<engine::RectMask>();
    // Three icons and two gaps take 3 * 276 + 2 * 24 = 876. That has to fit the panel's 984 less
    // both margins, so change the icon side, the gap and the column count together.
    engine::GameObject* items = ui.GridContent(list, {kIconSide, kIconSide}, 24.0f, 3);
    list->AddComponent<engine::ScrollView>()->content = items;
    // view and content are the caller's controller fields, filled here: one to show or hide the
    // list, the other as the parent for its icons.
    view = list;
    content = items;
    return list;
}

// A switch between two captions, or after one.
engine::Toggle* Switch(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float x, float y) {
    engine::Toggle* toggle = ui.MakeToggle(name, parent, 0.0f, 0.0f, 120.0f, 64.0f, UiBuilder::MainSprite("switch_off"),
                                           UiBuilder::MainSprite("switch_on"), false);
    engine::RectTransform& rect = toggle->gameObject()->rect();
    // Drops whatever anchoring MakeToggle chose and places the switch from the parent's centre.
    // Without the full reset, leftover offsets would mix with the position set below.
    rect = {};
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {120.0f, 64.0f};
    toggle->gameObject()->AddComponent<AudioController>();
    return toggle;
}

void BuildChoosePanel(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    constexpr float width = kChoosePanelWidth;
    constexpr float height = kChoosePanelHeight;
    const engine::Ref<Ctrl> self(&c);
    // One action serves both DimmedPanel and the close button, so the two ways out run the same
    // ShowChoosePanel(false).
    const std::function<void()> close = Bind(self, &Ctrl::ShowChoosePanel, false);
    engine::GameObject* panel = DimmedPanel(ui, canvas, "ChoosePanel", width, height, close);
    // DimmedPanel returns the inner panel. Its parent is the object to show and hide, since that
    // takes the dimming and the panel along together.
    c.mChoosePanel = panel->parent();
    const float top = height * 0.5f;
    const float bottom = -height * 0.5f;
    Title(ui, "Title", panel, top - 90.0f, width - 360.0f, "choose_picture");
    engine::Button* closeButton =
        IconRoundButton(ui, "CloseButton", panel, {1.0f, 1.0f}, {-style::kMargin - 50.0f, -90.0f}, "button_round", "close");
    closeButton->gameObject()->rect().sizeDelta = {112.0f, 112.0f};
    closeButton->onClick.AddListener(close);

    // Which list: the game's pictures or the player's.
    const float listsY = top - 200.0f;
    // The captions are 320 wide and centred 244 out, so their inner edges lie at 84, which is 24
    // from the switch's edge at 60. Each is aligned towards the switch to keep that gap at any
    // text length.
    Line(ui, "GameLabel", panel, -244.0f, listsY, 320.0f, 64.0f, style::kLabelSize, style::kLabel,
         engine::FontWeight::Medium, engine::TextAnchor::MiddleRight)
        ->text = Say("game_pictures");
    // Starts off and gets no listener here. The stored object is the controller's way to the
    // switch; the edit switch below is handed over likewise.
    c.mGalleryToggle = Switch(ui, "GalleryToggle", panel, 0.0f, listsY)->gameObject();
    Line(ui, "MyLabel", panel, 244.0f, listsY, 320.0f, 64.0f, style::kLabelSize, style::kLabel,
         engine::FontWeight::Medium, engine::TextAnchor::MiddleLeft)
        ->text = Say("my_pictures");

    // Insets that leave room for the title and switch rows above the lists and for the edit and
    // import rows below. A row moved further in would run under a list.
    constexpr float listTop = 280.0f;
    constexpr float listBottom = 380.0f;
    // Both lists take the same place and neither is hidden here. The stored views let the
    // controller show the one that is chosen.
    BuildList(ui, panel, "ScrollView_0", listTop, listBottom, c.mScrollView_0, c.mContent_0);
    engine::GameObject* mine = BuildList(ui, panel, "ScrollView_1", listTop, listBottom, c.mScrollView_1, c.mContent_1);
    // A child of the view rather than of the grid, so it takes no cell and does not scroll, and it
    // disappears together with the player's list.
    engine::GameObject* empty = ui.Centred("EmptyText", mine, 0.0f, 0.0f, width - 240.0f, 200.0f);
    engine::Text* note = ui.Label(empty, Say("no_pictures"), style::kLabelSize, style::kDisabled,
                                  engine::TextAnchor::MiddleCenter);
    note->wrap = true;
    empty->SetSiblingIndex(0);  // under the icons
    c.mNoPicturesText = empty;

    // Edit mode of the player's list.
    const float editY = bottom + listBottom - 100.0f;
    Line(ui, "EditLabel", panel, -width * 0.5f + style::kMargin + 110.0f, editY, 220.0f, 64.0f, style::kLabelSize,
         style::kLabel, engine::FontWeight::Medium, engine::TextAnchor::MiddleLeft)
        ->text = Say("edit");
    // The caption runs from the margin to 220 past it, and the switch, 120 wide and centred at
    // 280, begins right there.
    c.mEditToggle = Switch(ui, "EditToggle", panel, -width * 0.5f + style::kMargin + 280.0f, editY)->gameObject();
    engine::Button* all = IconRoundButton(ui, "SelectAllButton", panel, {0.5f, 0.5f}, {width * 0.5f - 280.0f, editY},
                                          "button_round", "select_all");
    c.mSelectAllButton = all->gameObject();
    Wire(all, self, &Ctrl::OnSelectAllButtonClicked);
    engine::Button* remove = IconRoundButton(ui, "RemoveButton", panel, {0.5f, 0.5f},
                                             {width * 0.5f - style::kMargin - 70.0f, editY}, "button_round_danger", "remove");
    c.mRemoveButton = remove->gameObject();
    Wire(remove, self, &Ctrl::OnRemoveSelectedLevelsButtonClicked);

    // Bringing pictures in.
    const float importY = bottom + style::kMargin + 70.0f;
    constexpr float half = (width - 3.0f * style::kMargin) * 0.5f;
    constexpr float x = (half + style::kMargin) * 0.5f;
    engine::Button* gallery =
        WideButton(ui, "GalleryButton", panel, -x, importY, half, "button", "gallery", Say("gallery"), style::kTitle);
    engine::Button* camera =
        WideButton(ui, "CameraButton", panel, x, importY, half, "button", "camera", Say("camera"), style::kTitle);
    Wire(gallery, self, &Ctrl::OnGalleryButtonClicked);
    Wire(camera, self, &Ctrl::OnCameraButtonClicked);
    OneCaptionSize({gallery, camera});
    c.mGalleryButton = gallery->gameObject();
    c.mCameraButton = camera->gameObject();
    // In the buttons' place while a picture is being added.
    engine::Text* progress = Line(ui, "ImportProgressText", panel, 0.0f, importY, width - 2.0f * style::kMargin, 96.0f,
                                  style::kLabelSize, style::kTitle, engine::FontWeight::Medium);
    c.mImportProgressText = progress->gameObject();
    // Shares its place with both import buttons, so showing it means hiding them and the other way
    // round.
    c.mImportProgressText->SetActive(false);

    // The lists take a taller screen's spare height; the rest keeps to the panel's edges.
    UiBuilder::KeepToNearerEdges(panel, {width, height});
    // The result is used unchecked, so the panel must carry this component by now.
    panel->GetComponent<engine::GrowWithParent>()->fillHeight = true;

    engine::GameObject* pref = BuildIcon(ui.world, panel);
    pref->SetActive(false);
    c.mPreviewButtonPref = pref;
    // Captures the world and not ui, which ends with BuildPracticeScene, so the world must outlive
    // the callback. Each icon is built anew instead of being cloned from the hidden one, which
    // gives its toggle listener a check image of its own.
    c.mCopyPreviewButton = [&world = ui.world](engine::GameObject* parent) { return BuildIcon(world, parent); };
}

void BuildRemovePanel(UiBuilder& ui, engine::GameObject* canvas, Ctrl& c) {
    constexpr float width = kPanelWidth;
    constexpr float height = 700.0f;
    const engine::Ref<Ctrl> self(&c);
    // Passed to both DimmedPanel and the button row, so each way of backing out runs the same
    // ShowRemovePanel(false).
    const std::function<void()> cancel = Bind(self, &Ctrl::ShowRemovePanel, false);
    engine::GameObject* panel = DimmedPanel(ui, canvas, "RemovePanel", width, height, cancel);
    c.mRemovePanel = panel->parent();
    const float top = height * 0.5f;
    Icon(ui, "Icon", panel, 0.0f, top - 110.0f, 112.0f, "remove")->color = style::kCoral;
    Title(ui, "Title", panel, top - 230.0f, width - 96.0f, "remove_images_title");
    engine::Text* content = Line(ui, "Content", panel, 0.0f, top - 330.0f, width - 144.0f, 100.0f, style::kLabelSize,
                                 style::kLabel);
    content->text = Say("remove_images_content");
    content->wrap = true;
    // Left without a text for the controller to fill; one line that shrinks to the label size if
    // the text gets long.
    c.mRemoveSelectedImagesText =
        UiBuilder::FitOneLine(Line(ui, "SelectedText", panel, 0.0f, top - 430.0f, width - 144.0f, 72.0f,
                                   style::kNumberSize, style::kTitle, engine::FontWeight::Medium),
                              style::kLabelSize)
            ->gameObject();

    // The call returns the action button. Cancel already has its callback from the argument, so
    // only the confirm button is wired here.
    Wire(CancelAndActionButtons(ui, panel, width, height, cancel, "ConfirmButton", "button_danger", "confirm", Say("remove"), style::kTitle),
         self, &Ctrl::OnRemoveSelectedImagesConfirmed);
}

}  // namespace

void BuildPracticeScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    // Comes before the builders because they write their objects into it.
    auto* c = AddController<Ctrl>(world, canvas);

    BuildTopBar(ui, canvas, *c);
    BuildBoard(ui, canvas, *c);
    BuildTools(ui, canvas, *c);
    // These two buttons are reached through controller fields, which stay unset until the builders
    // above have run.
    Wire(ButtonOf(c->mUndoButton), engine::Ref<Ctrl>(c), &Ctrl::UndoMove);
    Wire(ButtonOf(c->mABC123Button), engine::Ref<Ctrl>(c), &Ctrl::OnABC123ButtonClicked);
    BuildWinPanel(ui, canvas, *c);
    BuildChoosePanel(ui, canvas, *c);
    BuildRemovePanel(ui, canvas, *c);
    BuildPuzzleCodePanel(ui, canvas, *c);

    Ctrl::BindOperations(world);
}
