/*
 * Builds the home screen's objects in code and wires their buttons to the controllers.
 * BuildHomeScene creates the canvas, adds the HomeController and passes both down to the helpers,
 * which store the objects the controller works with in its fields. Parts are first placed in the
 * coordinates of a 1080 x 1920 page, then Keep ties them to edges or corners so that they hold
 * their place as the page grows. A part must therefore be placed before Keep is called on it, and
 * a parent's laid-out size read before the parent is re-anchored itself. The level list and the
 * preferences, statistics and daily panels go on the canvas after the page, so they lie over it.
 */
#include "screens/home/HomeScreen.h"

#include <array>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrowWithParent.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shapes.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/home/DailyController.h"
#include "screens/home/DailyPanel.h"
#include "screens/home/HomeController.h"
#include "screens/home/PreferencesController.h"
#include "screens/home/PreferencesPanel.h"
#include "screens/home/PreviewButtonController.h"
#include "screens/home/StatisticsController.h"
#include "screens/home/StatisticsPanel.h"
#include "screens/widgets/KeysPanel.h"
#include "screens/widgets/ScreenShot.h"
#include "services/AudioController.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"

namespace {

using engine::GameObject;

// Canvas units, from the top-left of the 1080 x 1920 page. The page grows with a tablet's
// canvas and takes a taller or wider screen's spare room: the cards share it, their
// pictures growing, and the rest keeps to the page's edges.
constexpr float kPage = 1080.0f;
// Also the reference size passed to Keep for parts whose parent covers the whole page; it has to
// match the size the page is created with, or every re-anchored part shifts.
constexpr engine::Vector2 kPageSize{kPage, 1920.0f};
constexpr float kWidestPage = 1440.0f;  // a 3:4 tablet's: wider screens leave the rest empty
constexpr float kRound = 140.0f;
constexpr float kTitleTop = 176.0f;
constexpr float kTitleHeight = 150.0f;
constexpr float kCardsTop = 356.0f;
constexpr float kCardGap = 36.0f;
// Two cards and the gap between them fill the width inside the margins exactly, so changing the
// margin or the gap changes the card width and everything placed from a card's right edge.
constexpr float kCardWidth = (kPage - 2.0f * style::kMargin - kCardGap) * 0.5f;
// The offsets in BuildCard are measured within this height: the lowest row, the buttons, ends at
// 482 + 68 = 550 and leaves 22 units below it.
constexpr float kCardHeight = 572.0f;
constexpr engine::Vector2 kCardSize{kCardWidth, kCardHeight};
// 356 + 2 x 572 + 36 = 1536. The remaining 384 units of the page belong to the practice entry and
// the chooser below.
constexpr float kCardsBottom = kCardsTop + 2.0f * kCardHeight + kCardGap;
constexpr float kPictureGrowth = 1.4f;  // the most a card's picture grows, its arrows then over its edges
// Works out to 1572, which is 36 units below the cards.
constexpr float kPracticeTop = kCardsTop + 2.0f * kCardHeight + kCardGap + 36.0f;
constexpr float kPracticeHeight = 150.0f;
// Works out to 1746; with its height of 126 the chooser ends at 1872, 48 units above the bottom of
// the page. Any height added further up has to come out of those 48 units.
constexpr float kChooserTop = kPracticeTop + kPracticeHeight + 24.0f;
constexpr float kChooserHeight = 126.0f;
// As wide as the strip on each side of the title, (1080 - 780) / 2 = 150, so the areas at both
// ends of the title row touch the title without covering it.
constexpr float kTapArea = 150.0f;
// The level list.
constexpr float kListWidth = 984.0f;
// Short enough to leave the switches above it whole on a 1920-unit-high canvas; it takes a
// taller screen's spare height.
constexpr float kListHeight = 1560.0f;
// Three columns need 3 x 272 + 2 x 28 = 872 units, which fits the list's view of 984 - 2 x 24 =
// 936. A wider item or gap has to stay within that.
constexpr float kItemWidth = 272.0f;
constexpr float kItemHeight = 380.0f;
constexpr float kItemGap = 28.0f;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
// Anchors count y upwards from the bottom, so 1 is the top edge, while the positions given to Box
// count down from the top.
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
constexpr engine::Vector2 kTopCentre{0.5f, 1.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

// Keeps a part placed in a parent of the reference size to these anchors as the parent grows.
void Keep(GameObject* object, engine::Vector2 parentSize, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::Reanchor(object->rect(), parentSize, anchorMin, anchorMax);
}
// With one anchor for both corners, a part keeps its size and its distance from that point. The
// overload above, given two different anchors, lets the part stretch with its parent.
void Keep(GameObject* object, engine::Vector2 parentSize, engine::Vector2 anchor) {
    Keep(object, parentSize, anchor, anchor);
}

// Gives null when there is no Game yet or its home atlas is not set. The sprites are looked up
// once, while the scene is built, so the atlas has to be in place before BuildHomeScene runs for
// the pictures to appear.
std::shared_ptr<engine::Sprite> HomeSprite(const std::string& name) {
    Game* game = Game::Instance();
    return game != nullptr && game->mHomeSpriteAtlas ? game->mHomeSpriteAtlas->GetSprite(name) : nullptr;
}

// The text is read once, at build time; the labels made with it do not follow a later change of
// language by themselves.
std::string Localised(const std::string& key) { return LanguageManager::GetStringByKey(key); }

// White leaves the sprite in its own colours. The image is returned so that callers can tint it,
// use it as a button's face or stop it from taking taps.
engine::Image* Picture(UiBuilder& b, GameObject* object, const std::string& sprite) {
    engine::Image* image = b.Fill(object, engine::Color::White());
    image->sprite = HomeSprite(sprite);
    image->preserveAspect = true;
    return image;
}

// The tint replaces the white set by Picture, so one glyph serves on light and dark faces. The
// icon takes no taps, which leaves them to the button face behind it.
engine::Image* Icon(UiBuilder& b, GameObject* parent, float size, const std::string& sprite, engine::Color tint) {
    engine::Image* image = Picture(b, b.Centred("Icon", parent, 0.0f, 0.0f, size, size), sprite);
    image->color = tint;
    image->raycastTarget = false;
    return image;
}

// For labels that must stay on one row whatever the length of the translated words. Labels that
// are filled later are built with an empty text and get the same treatment.
engine::Text* Line(UiBuilder& b, GameObject* object, const std::string& text, int size, engine::Color color,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                   engine::FontWeight weight = engine::FontWeight::Medium) {
    return UiBuilder::FitOneLine(b.Label(object, text, size, color, alignment, weight), style::kSmallPrintSize - 8);
}

// A button that clicks, on a rounded face.
engine::Button* Pressable(UiBuilder& b, GameObject* object, engine::Color face) {
    auto* button = object->AddComponent<engine::Button>();
    // The face is both what the player hits and what the button tints when pressed, so it has to
    // stay a tap target, unlike the icons and labels put on top of it.
    button->targetGraphic = b.Fill(object, face, b.button);
    object->AddComponent<AudioController>();
    return button;
}

// A round picture button (the switches and the card arrows).
engine::Button* RoundButton(UiBuilder& b, const std::string& name, GameObject* parent, float x, float y,
                            float side, const std::string& sprite) {
    GameObject* object = b.Box(name, parent, x, y, side, side);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = Picture(b, object, sprite);
    object->AddComponent<AudioController>();
    return button;
}

// An area that answers taps and shows nothing.
void TapArea(UiBuilder& b, const std::string& name, GameObject* parent, float x, float y) {
    GameObject* area = b.Box(name, parent, x, y, kTapArea, kTapArea);
    // The image has zero alpha but still gives the button a surface to hit; without a graphic
    // there would be nothing for a tap to land on.
    area->AddComponent<engine::Image>()->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // White is the neutral tint, so pressing the area does not reveal it.
    area->AddComponent<engine::Button>()->colors.pressed = engine::Color::White();
}

// Both titles are built in the same rectangle and handed to the controller, since only one of them
// can be shown at a time. The rectangle is centred: (1080 - 780) / 2 = 150 from the left.
void BuildTitle(UiBuilder& b, GameObject* page, HomeController& c) {
    GameObject* en = b.Box("GameTitleEn", page, (kPage - 780.0f) * 0.5f, kTitleTop, 780.0f, kTitleHeight);
    Picture(b, en, "title_en")->raycastTarget = false;
    Keep(en, kPageSize, kTopCentre);
    c.mGameTitleImageEn = en;

    // No title picture carries Chinese: the emblem of the Latin title and the name as text.
    GameObject* cn = b.Box("GameTitleCn", page, (kPage - 780.0f) * 0.5f, kTitleTop, 780.0f, kTitleHeight);
    // The emblem is centred in the row, 7 + 136 + 7 = 150. The name starts at 170 and takes the
    // remaining 610 of the 780 units.
    Picture(b, b.Box("Emblem", cn, 0.0f, 7.0f, 136.0f, 136.0f), "logo")->raycastTarget = false;
    engine::Text* name = b.Label(b.Box("Name", cn, 170.0f, 0.0f, 610.0f, kTitleHeight),
                                 Localised("app_name"), 112, style::kTitle, engine::TextAnchor::MiddleLeft,
                                 engine::FontWeight::Medium);
    name->wrap = false;
    Keep(cn, kPageSize, kTopCentre);
    c.mGameTitleImageCn = cn;
}

// Points at the HomeController members that belong to one card, so BuildCard can fill them without
// knowing which size it builds. The pointers are used only during the build; the controller must
// not be moved meanwhile.
struct CardFields {
    engine::Ref<engine::Text>* level;
    engine::Ref<engine::Text>* progress;
    engine::Ref<engine::Image>* preview;
    engine::Ref<engine::GameObject>* finished;
    engine::Ref<engine::Image>* bar;
};

// x and y are relative to the cards' area, and size is the number the controller's handlers
// receive. The card's parts are anchored against kCardSize here; the card itself is anchored by
// BuildCards afterwards, once its contents are in place.
void BuildCard(UiBuilder& b, GameObject* panel, HomeController& c, int size, float x, float y, CardFields fields) {
    const std::string n = std::to_string(size);
    GameObject* card = b.Box("Card" + n + "x" + n, panel, x, y, kCardWidth, kCardHeight);
    b.Fill(card, style::kSurface, b.panel);
    Picture(b, b.Box("Title", card, (kCardWidth - 232.0f) * 0.5f, 24.0f, 232.0f, 80.0f), n + "x" + n)
        ->raycastTarget = false;
    Keep(card->FindChild("Title"), kCardSize, kTopCentre);

    // The picture in its frame, between the title and the level row, growing into a taller card.
    constexpr float kPreview = 248.0f;
    constexpr float kPreviewTop = 114.0f;
    // The room runs from 110 to 374 in a card of ordinary height, so it is 264 high and holds the
    // 256-unit frame with 8 to spare. Stretched with fixed insets, it receives all the height the
    // card gains.
    constexpr float kRoomTop = kPreviewTop - 4.0f;
    constexpr float kRoomBottom = kCardHeight - 374.0f;  // the level row's top
    constexpr engine::Vector2 kRoom{kCardWidth, kCardHeight - kRoomTop - kRoomBottom};
    GameObject* room = b.world.CreateObject("PictureRoom", card);
    engine::Stretch(room->rect(), 0.0f, kRoomBottom, 0.0f, kRoomTop);
    GameObject* frame = b.Centred("PreviewFrame", room, 0.0f, 0.0f, kPreview + 8.0f, kPreview + 8.0f);
    b.Fill(frame, style::kHairline)->raycastTarget = false;
    auto* grow = frame->AddComponent<engine::GrowWithParent>();
    // Dividing the width by the growth limit makes a card of ordinary width count as 1.4 times the
    // reference already, so the height decides how far the picture grows. The full 1.4 is reached
    // at a room height of 264 x 1.4 = 369.6, where the frame measures 358.4.
    grow->laidOutFor = {kRoom.x / kPictureGrowth, kRoom.y};
    // (264 - 248 - 8) / 2 = 4 units up from the centre, which puts the spare 8 units below the
    // frame.
    grow->position = {0.0f, (kRoom.y - kPreview - 8.0f) * 0.5f};  // its top at the room's
    grow->size = frame->rect().sizeDelta;
    grow->maxScale = kPictureGrowth;
    GameObject* preview = b.world.CreateObject("PreviewImage", frame);
    // The inset of 4 on each side leaves the hairline fill of the frame showing as a border around
    // the 248-unit picture.
    engine::Stretch(preview->rect(), 4.0f, 4.0f, 4.0f, 4.0f);
    *fields.preview = b.Fill(preview, engine::Color::White());
    (*fields.preview)->raycastTarget = false;
    // A child of the frame, not of the card, so the mark stays at the picture's corner when the
    // picture grows. It is created after the preview and therefore lies over it.
    GameObject* mark = b.world.CreateObject("FinishedImage", frame);
    engine::Place(mark->rect(), kTopRight, {10.0f, 10.0f}, {64.0f, 64.0f});
    Picture(b, mark, "finished")->raycastTarget = false;
    *fields.finished = mark;

    // The listeners keep a Ref and test it before use, so a click does nothing when the controller
    // is no longer there.
    const auto self = engine::Ref<HomeController>(&c);
    constexpr float kArrow = 92.0f;
    // (264 - 92) / 2 - 4 = 82, so the arrow's centre is at 82 + 46 = 128, half of the 256-unit
    // frame that starts at the room's top. The 4 has to match the offset in grow->position.
    const float arrowY = (kRoom.y - kArrow) * 0.5f - 4.0f;  // level with the picture's centre
    RoundButton(b, "PrevButton", room, 12.0f, arrowY, kArrow, "button_round")
        ->onClick.AddListener([self, size] { if (self) self->OnPrevLevelButtonClicked(size); });
    Icon(b, room->FindChild("PrevButton"), 56.0f, "arrow_prev", style::kTitle);
    // The arrows are tied to the room's left and right edges at half height, so in a wider card
    // they move apart while the picture stays between them.
    Keep(room->FindChild("PrevButton"), kRoom, {0.0f, 0.5f});
    RoundButton(b, "NextButton", room, kCardWidth - 12.0f - kArrow, arrowY, kArrow, "button_round")
        ->onClick.AddListener([self, size] { if (self) self->OnNextLevelButtonClicked(size); });
    Icon(b, room->FindChild("NextButton"), 56.0f, "arrow_next", style::kTitle);
    Keep(room->FindChild("NextButton"), kRoom, {1.0f, 0.5f});

    *fields.level = Line(b, b.Box("LevelText", card, 28.0f, 374.0f, kCardWidth - 56.0f - 140.0f, 60.0f), "",
                         style::kNumberSize - 4, style::kTitle, engine::TextAnchor::MiddleLeft);
    // The level row, the progress row and the buttons are all tied to the card's bottom. Extra
    // height therefore opens up above them, in the picture's room.
    Keep((*fields.level)->gameObject(), kCardSize, kBottomLeft);

    constexpr float kTrackWidth = 250.0f;
    constexpr float kTrackHeight = 28.0f;
    // Centred on 450, like the progress text beside it, which runs from 422 to 478. A change of
    // the track's height keeps that centre.
    GameObject* track = b.Box("ProgressTrack", card, 28.0f, 450.0f - kTrackHeight * 0.5f, kTrackWidth, kTrackHeight);
    engine::Image* trackImage = b.Fill(track, engine::Color::White(), HomeSprite("progress_bg"));
    trackImage->borderScale = kTrackHeight / 40.0f;
    trackImage->raycastTarget = false;
    Keep(track, kCardSize, kBottomLeft);
    GameObject* bar = b.world.CreateObject("Bar", track);
    // One unit in from the track's left end and two units less high than the track, which leaves a
    // rim of one unit around the 26-unit bar.
    engine::Place(bar->rect(), {0.0f, 0.5f}, {1.0f, 0.0f}, {kTrackHeight - 2.0f, kTrackHeight - 2.0f});
    // With the pivot on the left edge, a change of width extends the bar to the right and its
    // start stays put.
    bar->rect().pivot = {0.0f, 0.5f};
    // A pill of its own: it keeps its round ends at any length, down to the h x h circle.
    *fields.bar = b.Fill(bar, style::kTeal, engine::MakeRoundedRectSprite(static_cast<int>(kTrackHeight / 2.0f) - 1));
    (*fields.bar)->raycastTarget = false;
    *fields.progress = Line(b, b.Box("ProgressText", card, 28.0f + kTrackWidth + 12.0f, 422.0f,
                                     kCardWidth - kTrackWidth - 68.0f, 56.0f),
                            "", style::kSmallPrintSize + 4, style::kLabel, engine::TextAnchor::MiddleRight);
    Keep((*fields.progress)->gameObject(), kCardSize, kBottomRight);

    // The stars of the size's levels, out of three a level.
    GameObject* starIcon = b.Box("StarsIcon", card, kCardWidth - 24.0f - 104.0f - 36.0f, 374.0f + 15.0f, 30.0f, 30.0f);
    b.Fill(starIcon, engine::Color::White(), UiBuilder::MainSprite("win_star"))->raycastTarget = false;
    Keep(starIcon, kCardSize, kBottomRight);
    Line(b, b.Box("StarsText", card, kCardWidth - 24.0f - 104.0f, 374.0f, 104.0f, 60.0f), "", style::kSmallPrintSize + 4,
         style::kLabel, engine::TextAnchor::MiddleLeft);
    // CardFields has no entry for the stars label, so it is reached through the card by its name,
    // which has to stay as it is here.
    Keep(card->FindChild("StarsText"), kCardSize, kBottomRight);

    constexpr float kButtonTop = 482.0f;
    constexpr float kButtonHeight = 64.0f + 4.0f;
    // The row adds up to the card's width: 28, the play button, a gap of 24, the 112-unit list
    // button and 28 again.
    GameObject* play = b.Box("PlayButton", card, 28.0f, kButtonTop, kCardWidth - 56.0f - 24.0f - 112.0f, kButtonHeight);
    Pressable(b, play, style::kAmber)
        ->onClick.AddListener([self, size] { if (self) self->OnPlayButtonClicked(size); });
    GameObject* playIcon = b.Box("Icon", play, 24.0f, (kButtonHeight - 48.0f) * 0.5f, 48.0f, 48.0f);
    Picture(b, playIcon, "play")->color = style::kDarkText;
    playIcon->GetComponent<engine::Image>()->raycastTarget = false;
    Line(b, b.Box("Label", play, 80.0f, 0.0f, play->rect().sizeDelta.x - 100.0f, kButtonHeight),
         Localised(LanguageManager::LANGUAGE_STRING_PLAY), style::kLabelSize, style::kDarkText);
    // Anchored to all four corners, the label keeps its insets of 80 and 20 while the button
    // widens. This has to come before the next line, because once the button is stretched between
    // two anchors its sizeDelta is no longer its laid-out size.
    Keep(play->FindChild("Label"), play->rect().sizeDelta, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Play takes the width the card gains, while the list button keeps its 112 units and moves
    // with the right corner.
    Keep(play, kCardSize, kBottomLeft, kBottomRight);
    GameObject* more = b.Box("MoreLevelsButton", card, kCardWidth - 28.0f - 112.0f, kButtonTop, 112.0f, kButtonHeight);
    Pressable(b, more, style::kRaised)
        ->onClick.AddListener([self, size] { if (self) self->OnMoreLevelsButtonClicked(size); });
    Icon(b, more, 52.0f, "grid", style::kTitle);
    Keep(more, kCardSize, kBottomRight);
}

void BuildCards(UiBuilder& b, GameObject* panel, HomeController& c) {
    // The order matters: entry i belongs to size 3 + i, so the first row serves 3x3 and the last
    // 6x6.
    const std::array<CardFields, 4> fields{{
        {&c.mLevelText3x3, &c.mProgressText3x3, &c.mPreviewImage3x3, &c.mFinishedImage3x3, &c.mBarImage3x3},
        {&c.mLevelText4x4, &c.mProgressText4x4, &c.mPreviewImage4x4, &c.mFinishedImage4x4, &c.mBarImage4x4},
        {&c.mLevelText5x5, &c.mProgressText5x5, &c.mPreviewImage5x5, &c.mFinishedImage5x5, &c.mBarImage5x5},
        {&c.mLevelText6x6, &c.mProgressText6x6, &c.mPreviewImage6x6, &c.mFinishedImage6x6, &c.mBarImage6x6},
    }};
    // Each card keeps to its quarter of the cards' area.
    GameObject* area = b.world.CreateObject("Cards", panel);
    // The insets are those of the reference page, 356 above and 1920 - 1536 = 384 below. As they
    // are fixed, any height the page gains goes to the cards.
    engine::Stretch(area->rect(), style::kMargin, kPageSize.y - kCardsBottom, style::kMargin, kCardsTop);
    const engine::Vector2 areaSize{kPage - 2.0f * style::kMargin, kCardsBottom - kCardsTop};
    for (int i = 0; i < 4; ++i) {
        const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        BuildCard(b, area, c, 3 + i, column * (kCardWidth + kCardGap), row * (kCardHeight + kCardGap),
                  fields[static_cast<std::size_t>(i)]);
        // Rows count down from the top but anchors count up, hence 1 - row. Card 0 gets the
        // anchors (0, 0.5) to (0.5, 1), the upper left; card 3 gets (0.5, 0) to (1, 0.5), the
        // lower right. On a page 360 units wider, each card gains 180.
        const engine::Vector2 quarter{column * 0.5f, (1.0f - row) * 0.5f};
        // BuildCard adds exactly one child to the area, its card, so the last child is the one
        // just built. Anything else added to the area there would be anchored in its place.
        Keep(area->children().back().get(), areaSize, quarter, quarter + engine::Vector2{0.5f, 0.5f});
    }
}

void BuildPracticeEntry(UiBuilder& b, GameObject* panel, HomeController& c) {
    GameObject* entry = b.Box("PracticeButton", panel, style::kMargin, kPracticeTop, kPage - 2.0f * style::kMargin,
                              kPracticeHeight);
    const auto self = engine::Ref<HomeController>(&c);
    Pressable(b, entry, style::kSurface)->onClick.AddListener([self] { if (self) self->OnPracticeButtonClicked(); });
    GameObject* disc = b.Box("Disc", entry, 32.0f, (kPracticeHeight - 112.0f) * 0.5f, 112.0f, 112.0f);
    Picture(b, disc, "button_round_primary")->raycastTarget = false;
    Icon(b, disc, 64.0f, "shuffle", style::kDarkText);
    Line(b, b.Box("Label", entry, 176.0f, 14.0f, 640.0f, 68.0f), Localised(LanguageManager::LANGUAGE_STRING_PRACTICE),
         style::kCardTitleSize, style::kTitle, engine::TextAnchor::MiddleLeft);
    Line(b, b.Box("Hint", entry, 176.0f, 82.0f, 640.0f, 52.0f), Localised("practice_subtitle"), style::kSmallPrintSize,
         style::kLabel, engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    // Ends 88 - 56 = 32 units from the right edge, the same inset as the disc has on the left.
    Icon(b, b.Box("Arrow", entry, entry->rect().sizeDelta.x - 88.0f, (kPracticeHeight - 56.0f) * 0.5f, 56.0f, 56.0f),
         56.0f, "arrow_next", style::kLabel);
    // The entry's width is read here while sizeDelta still holds the laid-out size; the line below
    // stretches the entry between two anchors and changes that.
    Keep(entry->FindChild("Arrow"), entry->rect().sizeDelta, {1.0f, 0.5f});
    Keep(entry, kPageSize, kBottomLeft, kBottomRight);
}

void BuildMapSizeChooser(UiBuilder& b, GameObject* panel, HomeController& c) {
    GameObject* row = b.Box("MapSizeChooser", panel, style::kMargin, kChooserTop, kPage - 2.0f * style::kMargin,
                            kChooserHeight);
    b.Fill(row, style::kSurface, b.button);
    constexpr float kStep = 88.0f;
    const float stepY = (kChooserHeight - kStep) * 0.5f;
    GameObject* disc = b.Box("Disc", row, 24.0f, stepY, kStep, kStep);
    Picture(b, disc, "button_round")->raycastTarget = false;
    Icon(b, disc, 52.0f, "grid", style::kTitle);
    // What the chooser is for: the campaign at a size the cards do not offer.
    Line(b, b.Box("Label", row, 132.0f, 12.0f, 336.0f, 58.0f), Localised("bigger_boards"), style::kLabelSize,
         style::kTitle, engine::TextAnchor::MiddleLeft);
    Line(b, b.Box("Hint", row, 132.0f, 70.0f, 336.0f, 44.0f), Localised("bigger_boards_subtitle"),
         style::kSmallPrintSize - 4, style::kLabel, engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    const auto self = engine::Ref<HomeController>(&c);
    // From here the row is packed tightly: the words end at 468, minus covers 476 to 564, the size
    // text 568 to 688 and plus 692 to 780.
    RoundButton(b, "MinusButton", row, 476.0f, stepY, kStep, "button_round")
        ->onClick.AddListener([self] { if (self) self->MinusMapSize(); });
    Icon(b, row->FindChild("MinusButton"), 52.0f, "minus", style::kTitle);
    // The level type's integer value is the board's side, so a value of 7 shows as 7x7.
    const int size = static_cast<int>(Game::mCurrentLevelType);
    GameObject* text = b.Box("MapSizeText", row, 568.0f, 0.0f, 120.0f, kChooserHeight);
    Line(b, text, std::to_string(size) + "x" + std::to_string(size), style::kNumberSize, style::kTitle);
    c.mMapSizeText = text;
    RoundButton(b, "PlusButton", row, 692.0f, stepY, kStep, "button_round")
        ->onClick.AddListener([self] { if (self) self->AddMapSize(); });
    Icon(b, row->FindChild("PlusButton"), 52.0f, "plus", style::kTitle);
    // Starts at 804 and takes what is left of the row apart from a 24-unit inset, hence the 828.
    GameObject* test = b.Box("TestPlayButton", row, 804.0f, stepY, row->rect().sizeDelta.x - 828.0f, kStep);
    Pressable(b, test, style::kAmber)->onClick.AddListener([self] { if (self) self->OnTestPlayButtonClicked(); });
    Line(b, b.Box("Label", test, 12.0f, 0.0f, test->rect().sizeDelta.x - 24.0f, kStep),
         Localised(LanguageManager::LANGUAGE_STRING_PLAY), style::kLabelSize, style::kDarkText);
    // The chooser and its Play keep to the right end of a wider row, the words to the left.
    for (const char* part : {"MinusButton", "MapSizeText", "PlusButton", "TestPlayButton"})
        Keep(row->FindChild(part), row->rect().sizeDelta, {1.0f, 0.5f});
    // Last, because the loop above still needs the row's laid-out size as the reference for its
    // parts.
    Keep(row, kPageSize, kBottomLeft, kBottomRight);
}

// One button of the level list: the thumbnail, the number and the finished mark.
GameObject* LevelButton(UiBuilder& b, GameObject* parent) {
    // Builds the template the list copies and fills the PreviewButtonController's fields with its
    // parts. The texts are left empty, the stars unlit, and the records and the ring hidden, so a
    // copy shows no level's data until it is set up.
    engine::World& world = b.world;
    GameObject* item = b.Box("PreviewButton", parent, 0.0f, 0.0f, kItemWidth, kItemHeight);
    Pressable(b, item, style::kRaised);
    auto* controller = item->AddComponent<PreviewButtonController>();
    constexpr float kThumb = kItemWidth - 32.0f;
    GameObject* thumb = world.CreateObject("PreviewImage", item);
    engine::Place(thumb->rect(), {0.5f, 1.0f}, {0.0f, -16.0f}, {kThumb, kThumb});
    controller->mPreviewImage = b.Fill(thumb, engine::Color::White());
    controller->mPreviewImage->raycastTarget = false;
    GameObject* mark = world.CreateObject("FinishedImage", item);
    engine::Place(mark->rect(), {1.0f, 1.0f}, {-6.0f, -6.0f}, {60.0f, 60.0f});
    Picture(b, mark, "finished")->raycastTarget = false;
    // The finished mark is what this field receives.
    controller->mSmallButton = mark;
    GameObject* number = world.CreateObject("LevelNumberText", item);
    engine::Place(number->rect(), {0.5f, 0.0f}, {0.0f, 10.0f}, {kThumb, 62.0f});
    controller->mLevelNumberText = Line(b, number, "", style::kNumberSize - 8, style::kTitle, engine::TextAnchor::MiddleLeft);
    GameObject* stars = world.CreateObject("Stars", item);
    engine::Place(stars->rect(), {1.0f, 0.0f}, {-16.0f - 54.0f, 41.0f}, {108.0f, 36.0f});
    for (int i = 0; i < 3; ++i) {
        // The stars are named 1, 2 and 3 and centred at -36, 0 and 36. Being 34 wide, they leave 2
        // units between neighbours and fit the 108-unit row.
        GameObject* star = b.Centred(std::to_string(i + 1), stars, (i - 1) * 36.0f, 0.0f, 34.0f, 34.0f);
        engine::Image* image = b.Fill(star, style::kEmptyStar, UiBuilder::MainSprite("star"));
        image->preserveAspect = true;
        image->raycastTarget = false;
    }
    controller->mStars = stars;
    // The level's best moves and time, each after its counter's icon.
    GameObject* records = world.CreateObject("Records", item);
    engine::Place(records->rect(), {0.5f, 0.0f}, {0.0f, 96.0f}, {kThumb, 40.0f});
    constexpr float kMark = 30.0f;
    constexpr float kMovesWidth = 72.0f;
    // Positions in the records row count from its centre, so the left end is -120 for a thumbnail
    // width of 240.
    const float left = -kThumb * 0.5f;
    const auto counterIcon = [&](const std::string& name, float x) {
        GameObject* icon = b.Centred(name, records, x + kMark * 0.5f, 0.0f, kMark, kMark);
        engine::Image* image = b.Fill(icon, style::kLabel, UiBuilder::MainSprite(name));
        image->preserveAspect = true;
        image->raycastTarget = false;
    };
    // Box measures from the parent's left edge and Centred from its middle, so half the row's
    // width is added here to let both helpers take the same x.
    const auto value = [&](const std::string& name, float x, float width) {
        Line(b, b.Box(name, records, x + kThumb * 0.5f, 0.0f, width, 40.0f), "", style::kSmallPrintSize - 4,
             style::kLabel, engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    };
    counterIcon("moves", left);
    value("MovesText", left + kMark + 6.0f, kMovesWidth);
    const float clockX = left + kMark + 6.0f + kMovesWidth + 8.0f;
    counterIcon("clock", clockX);
    // The time takes the rest of the row: clockX is -120 + 30 + 6 + 72 + 8 = -4, which leaves 120
    // + 4 - 30 - 6 = 88 units.
    value("TimeText", clockX + kMark + 6.0f, kThumb * 0.5f - clockX - kMark - 6.0f);
    records->SetActive(false);
    controller->mRecords = records;
    // An amber ring of four bars just inside the edge.
    GameObject* ring = world.CreateObject("Ring", item);
    engine::Stretch(ring->rect());
    constexpr float kRing = 6.0f;
    // The bars are laid out for the fixed item size, the same size the grid's cells get in
    // BuildLevelList. They take no taps, so the edge of the button still answers.
    for (const engine::Rect bar : {engine::Rect{0.0f, 0.0f, kItemWidth, kRing}, engine::Rect{0.0f, kItemHeight - kRing, kItemWidth, kRing},
                                   engine::Rect{0.0f, 0.0f, kRing, kItemHeight}, engine::Rect{kItemWidth - kRing, 0.0f, kRing, kItemHeight}}) {
        GameObject* side = b.Box("Side", ring, bar.x, bar.y, bar.width, bar.height);
        b.Fill(side, style::kAmber)->raycastTarget = false;
    }
    ring->SetActive(false);
    controller->mRing = ring;
    return item;
}

void BuildLevelList(UiBuilder& b, GameObject* canvas, HomeController& c) {
    GameObject* choose = b.world.CreateObject("ChoosePanel", canvas);
    engine::Stretch(choose->rect());
    b.Fill(choose, kDim);  // takes the taps meant for what lies under it
    c.mChoosePanel = choose;
    const auto self = engine::Ref<HomeController>(&c);
    // One action serves both ways out of the list, the back key and the Back button, so they
    // cannot come to differ.
    const std::function<void()> close = [self] {
        if (self) self->ShowChoosePanel(false);
    };
    choose->AddComponent<engine::ClosesOnBack>()->close = close;

    GameObject* panel = b.Centred("ListPanel", choose, 0.0f, 0.0f, kListWidth, kListHeight);
    UiBuilder::GrowWithCanvas(panel, true);
    b.Fill(panel, style::kSurface, b.panel);
    GameObject* title = b.Box("TitleImage", panel, (kListWidth - 256.0f) * 0.5f, 32.0f, 256.0f, 88.0f);
    // A starting picture only: the list serves all the sizes, and the controller keeps the image
    // to change it.
    c.mChoosePanelTitleImage = Picture(b, title, GameConstValue::LevelTypeName3x3);
    c.mChoosePanelTitleImage->raycastTarget = false;

    constexpr float kViewTop = 148.0f;
    constexpr float kBottomBar = 184.0f;
    GameObject* view = b.world.CreateObject("ScrollView_0", panel);
    // On a panel of 1560 the view is 1560 - 148 - 184 = 1228 high. Its insets are fixed, so a
    // taller panel gives the whole gain to the view.
    engine::Stretch(view->rect(), 24.0f, kBottomBar, 24.0f, kViewTop);
    b.Fill(view, style::kBackgroundTop, b.button);
    view->AddComponent<engine::RectMask>();
    GameObject* content = b.GridContent(view, {kItemWidth, kItemHeight}, kItemGap, 3);
    view->AddComponent<engine::ScrollView>()->content = content;
    c.mContent = content;
    // The copies share the scene's sprites, so the renderer keeps one texture for all of them.
    c.mPreviewButtonPref = engine::Prefab(b.world, panel, [b](engine::World&, GameObject* parent) mutable {
        return LevelButton(b, parent);
    });

    // Kept to the bottom edge, as the list grows on taller screens.
    GameObject* back = b.world.CreateObject("BackButton", panel);
    // Sits 32 units above the panel's bottom edge, and its top at 144 leaves 40 units to the view,
    // which starts at 184.
    engine::Place(back->rect(), {0.5f, 0.0f}, {0.0f, kBottomBar - 40.0f - 112.0f}, {420.0f, 112.0f});
    Pressable(b, back, style::kRaised)->onClick.AddListener(close);
    Icon(b, b.Box("Glyph", back, 110.0f, 28.0f, 56.0f, 56.0f), 56.0f, "back", style::kTitle);
    Line(b, b.Box("Label", back, 190.0f, 0.0f, 200.0f, 112.0f), Localised("back"), style::kLabelSize, style::kTitle,
         engine::TextAnchor::MiddleLeft);
}

}  // namespace

// The controller is added first, since the helpers below fill its fields. Each of the three panels
// at the end is built before its top bar button gets a listener, because the listener needs the
// controller that the panel's builder returns.
void BuildHomeScene(engine::World& world) {
    UiBuilder b(world);
    GameObject* canvas = b.Canvas();
    auto* c = canvas->AddComponent<HomeController>();
    HomeController::BindOperations(world);
    KeysPanel::Install(world);
    canvas->AddComponent<ScreenShot>();
    // One portrait page in the middle of any screen, as tall as it, the top bar along its top
    // edge, and the list panel over all of it.
    GameObject* page = b.Centred("Page", canvas, 0.0f, 0.0f, kPage, kPageSize.y);
    // It keeps the bars' and buttons' size on a tablet, as the play screens do, so its cards
    // and their pictures have the room to grow.
    UiBuilder::GrowWithCanvas(page, true, true);
    // GrowWithCanvas has to run first: the component is expected to be on the page and is used
    // without a null check.
    auto* grow = page->GetComponent<engine::GrowWithParent>();
    grow->widest = kWidestPage;
    // Extra room makes the page larger in units and leaves the scale of its parts alone; the
    // stretched anchors then share the room out.
    grow->maxScale = 1.0f;
    GameObject* top = b.world.CreateObject("TopBar", page);
    // Covers the whole page, not just the bar's strip, so its children use page coordinates and
    // can be anchored against kPageSize.
    engine::Stretch(top->rect());

    const auto self = engine::Ref<HomeController>(c);
    const float switchY = (style::kTopBarHeight - kRound) * 0.5f;
    // From the right end: the preferences, the two switches, the statistics, then the daily puzzle.
    const auto slot = [](int fromRight) {
        // Each step to the left is 140 + 24 = 164 units: slot(0) is 940 less the margin, slot(1)
        // is 776 less the margin.
        return kPage - style::kMargin - kRound - static_cast<float>(fromRight) * (kRound + 24.0f);
    };
    // No listener yet: the preferences, statistics and daily buttons receive theirs further down,
    // once their panels exist.
    RoundButton(b, "PreferencesButton", top, slot(0), switchY, kRound, "button_round");
    Icon(b, top->FindChild("PreferencesButton"), 96.0f, "preferences", style::kTitle);
    // The two switches are not stored in the controller's fields here, so it finds them by these
    // names; renaming one breaks that lookup. The sprite given is only the starting one.
    RoundButton(b, "SoundButton", top, slot(1), switchY, kRound, GameConstValue::SpriteNameSoundOn)
        ->onClick.AddListener([self] { if (self) self->OnSoundButtonClicked(); });
    RoundButton(b, "MusicButton", top, slot(2), switchY, kRound, GameConstValue::SpriteNameMusicOn)
        ->onClick.AddListener([self] { if (self) self->OnMusicButtonClicked(); });
    RoundButton(b, "StatisticsButton", top, slot(3), switchY, kRound, "button_round");
    Icon(b, top->FindChild("StatisticsButton"), 96.0f, "statistics", style::kTitle);
    // Gets no icon here, unlike its neighbours; the button is handed to BuildDailyPanel below.
    RoundButton(b, "DailyButton", top, slot(4), switchY, kRound, "button_round");

    // The level played last, where it was left; shown while there is one to continue.
    GameObject* resume = b.Box("ContinueButton", top, style::kMargin, switchY, slot(3) - 2.0f * style::kMargin, kRound);
    Pressable(b, resume, style::kRaised)->onClick.AddListener([self] { if (self) self->OnContinueButtonClicked(); });
    GameObject* resumeIcon = b.Box("Icon", resume, 20.0f, (kRound - 56.0f) * 0.5f, 56.0f, 56.0f);
    Picture(b, resumeIcon, "play")->raycastTarget = false;
    const float textWidth = resume->rect().sizeDelta.x - 100.0f;
    Line(b, b.Box("Title", resume, 88.0f, 14.0f, textWidth, 64.0f), Localised("continue_game"), style::kLabelSize + 4,
         style::kTitle, engine::TextAnchor::MiddleLeft);
    Line(b, b.Box("LevelText", resume, 88.0f, 74.0f, textWidth, 48.0f), "", style::kSmallPrintSize, style::kLabel,
         engine::TextAnchor::MiddleLeft, engine::FontWeight::Regular);
    resume->SetActive(false);
    c->mContinueButton = resume;
    for (const char* name : {"PreferencesButton", "SoundButton", "MusicButton", "StatisticsButton", "DailyButton"})
        Keep(top->FindChild(name), kPageSize, kTopRight);
    Keep(resume, kPageSize, kTopLeft, kTopRight);

    GameObject* basic = b.world.CreateObject("BasicPanel", page);
    // Stretched over the page without insets, which the title, the practice entry and the chooser
    // rely on when they are anchored against kPageSize.
    engine::Stretch(basic->rect());
    c->mBasicPanel = basic;
    BuildTitle(b, basic, *c);
    BuildCards(b, basic, *c);
    BuildPracticeEntry(b, basic, *c);
    BuildMapSizeChooser(b, basic, *c);

    // The developer areas: the empty corner of the top bar and both ends of the title row.
    TapArea(b, "AdButton", top, 0.0f, (style::kTopBarHeight - kTapArea) * 0.5f);
    // Added to the page after BasicPanel, so the area lies over it and gets the tap first. It
    // needs no Keep, as Box already measures from the page's top-left corner.
    TapArea(b, "TestAdButton", page, 0.0f, kTitleTop);
    TapArea(b, "DebugButton", page, kPage - kTapArea, kTitleTop);
    // Placed at 1080 - 150 = 930, where the title ends, and tied to the right corner so that it
    // follows the edge of a wider page.
    Keep(page->FindChild("DebugButton"), kPageSize, kTopRight);

    BuildLevelList(b, canvas, *c);

    PreferencesController::BindOperations(world);
    const engine::Ref<PreferencesController> preferences(BuildPreferencesPanel(b, canvas));
    // Looked up by the name given above; the result is used unchecked, so the name and the Button
    // component must both be there.
    top->FindChild("PreferencesButton")->GetComponent<engine::Button>()->onClick.AddListener([preferences] {
        if (preferences) preferences->Open();
    });

    StatisticsController::BindOperations(world);
    const engine::Ref<StatisticsController> statistics(BuildStatisticsPanel(b, canvas));
    top->FindChild("StatisticsButton")->GetComponent<engine::Button>()->onClick.AddListener([statistics] {
        if (statistics) statistics->Open();
    });

    DailyController::BindOperations(world);
    GameObject* dailyEntry = top->FindChild("DailyButton");
    // Takes the top bar button as well as the canvas, so the button has to exist before the panel
    // is built.
    const engine::Ref<DailyController> daily(BuildDailyPanel(b, canvas, dailyEntry));
    dailyEntry->GetComponent<engine::Button>()->onClick.AddListener([daily] {
        if (daily) daily->Open();
    });
}
