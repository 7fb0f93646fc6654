/*
 * Lays out the shuffle file tool and connects it to a Design component on the canvas. The small
 * helpers build cards, captions, inputs and buttons in a shared style, with positions counted from
 * the top left of their card. BuildDesignScene stores the inputs' text objects, the status line
 * and the output list in the Design's fields, which is how the tool reads what was typed and shows
 * its answer. Button clicks and named operations both lead to the same three methods.
 */
#include "screens/design/DesignScreen.h"

#include "engine/scene/BindOperation.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "screens/design/Design.h"

namespace {

// Canvas units, read from the top of the centred column.
constexpr float kCardWidth = 1080.0f - 2.0f * style::kMargin;
constexpr float kPadding = 40.0f;
constexpr float kFieldHeight = 120.0f;
// Each card's top is derived from the one above it, so changing a height moves everything below.
// The heights follow from the contents: the last row of the create card starts at 344, is 120 high
// and leaves a padding of 40, which makes 504; in the open card 184 + 120 + 40 makes 344.
constexpr float kCreateCardY = style::kTopBarHeight + style::kMargin;
constexpr float kCreateCardHeight = 504.0f;
constexpr float kOpenCardY = kCreateCardY + kCreateCardHeight + style::kMargin;
constexpr float kOpenCardHeight = 344.0f;
constexpr float kOutputCardY = kOpenCardY + kOpenCardHeight + style::kMargin;

engine::GameObject* Card(UiBuilder& ui, const std::string& name, engine::GameObject* parent, float y, float height,
                         const std::string& title) {
    engine::GameObject* card = ui.Box(name, parent, style::kMargin, y, kCardWidth, height);
    ui.Fill(card, style::kSurface, ui.panel);
    ui.Label(ui.Box("Title", card, kPadding, 32.0f, kCardWidth - 2.0f * kPadding, 72.0f), title,
             style::kCardTitleSize, style::kTitle, engine::TextAnchor::MiddleLeft, engine::FontWeight::Medium);
    return card;
}

// Ends at 128 + 48 = 176, which leaves 8 units before the input that Input places at 184.
void Caption(UiBuilder& ui, const std::string& name, engine::GameObject* card, float x, float width,
             const std::string& text) {
    ui.Label(ui.Box(name, card, x, 128.0f, width, 48.0f), text, style::kSmallPrintSize, style::kLabel);
}

// A field's label object: what the tool reads.
engine::GameObject* Input(UiBuilder& ui, const std::string& name, engine::GameObject* card, float x, float width,
                          const std::string& placeholder, int limit) {
    // Returns the object that carries the text component, not the field around it, because Design
    // looks for a Text directly on the object it is given.
    engine::TextField* field = ui.MakeTextField(name, card, x, 184.0f, width, kFieldHeight, placeholder, true);
    field->characterLimit = limit;
    return field->textComponent->gameObject();
}

// Shares the inputs' height, so a button placed at y 184 lines up with the input beside it.
engine::Button* Action(UiBuilder& ui, const std::string& name, engine::GameObject* card, float x, float y,
                       float width, bool primary, const std::string& text) {
    engine::Button* button = ui.MakeButton(name, card, x, y, width, kFieldHeight, primary ? style::kAmber : style::kRaised,
                                           text, primary ? style::kDarkText : style::kTitle);
    if (primary) button->colors.pressed = style::kAmberPressed;
    return button;
}

// The parameter type accepts only operations without arguments, which also picks the overload of
// CreateDisruptFile that reads the inputs. The reference is tested at each click, so a click does
// nothing once the Design is gone.
void Wire(engine::Button* button, const engine::Ref<Design>& design, void (Design::*operation)()) {
    button->onClick.AddListener([design, operation] {
        if (design) (design.get()->*operation)();
    });
}

}  // namespace

void BuildDesignScene(engine::World& world) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    auto* design = canvas->AddComponent<Design>();
    const engine::Ref<Design> tool(design);

    engine::GameObject* bar = world.CreateObject("TopBar", canvas);
    // The width of 0 is deliberate: the anchors set next span the whole canvas, and the size then
    // counts as an addition to that span. They have to follow Place, which sets anchors of its
    // own.
    engine::Place(bar->rect(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, style::kTopBarHeight});
    bar->rect().anchorMin = {0.0f, 1.0f};
    bar->rect().anchorMax = {1.0f, 1.0f};
    ui.Fill(bar, style::kSurface);
    engine::GameObject* barColumn = ui.Column(bar);
    ui.Label(ui.Box("Title", barColumn, style::kMargin, 40.0f, kCardWidth, 120.0f), "Shuffle files",
             style::kScreenTitleSize, style::kTitle, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);

    // Under the bar, as the other screens: it grows with a tablet's canvas and fills a tall screen.
    engine::GameObject* page = ui.Growing("FilePage", canvas, 0.0f, 0.0f, true);
    // Two equal columns with three paddings: left, between and right. The second starts at two
    // paddings plus one column, so right + half + kPadding comes to the card's full width.
    const float half = (kCardWidth - 3.0f * kPadding) * 0.5f;
    const float right = kPadding * 2.0f + half;

    engine::GameObject* create = Card(ui, "CreateCard", page, kCreateCardY, kCreateCardHeight, "Create a file");
    Caption(ui, "MapSizeCaption", create, kPadding, half, "Map size");
    Caption(ui, "MoveCountCaption", create, right, half, "Moves");
    // The limits only cap the length: two characters still allow 10, which Design refuses, and
    // four are just enough for 1000.
    design->mMapSizeText = Input(ui, "MapSizeInput", create, kPadding, half, "3 to 9", 2);
    design->mMoveCountText = Input(ui, "MoveCountInput", create, right, half, "1 to 1000", 4);
    Wire(Action(ui, "CreateButton", create, kPadding, 344.0f, half, true, "Create"), tool, &Design::CreateDisruptFile);
    Wire(Action(ui, "CreateFilesButton", create, right, 344.0f, half, false, "Size 3, 9 moves"), tool,
         &Design::CreateDisruptFiles);

    engine::GameObject* open = Card(ui, "OpenCard", page, kOpenCardY, kOpenCardHeight, "Show a file");
    Caption(ui, "OpenMapSizeCaption", open, kPadding, half, "Map size");
    design->mOpenMapSizeText = Input(ui, "OpenMapSizeInput", open, kPadding, half, "3 to 9", 2);
    engine::Button* openButton = Action(ui, "OpenButton", open, right, 184.0f, half, true, "Open");
    Wire(openButton, tool, &Design::OpenDisruptFile);

    // The shown file, scrolled inside its card down to the bottom margin.
    engine::GameObject* output = world.CreateObject("FileCard", page);
    // The last inset is the one from the top, so the card starts below the open card and takes
    // whatever height the page has left.
    engine::Stretch(output->rect(), style::kMargin, style::kMargin, style::kMargin, kOutputCardY);
    ui.Fill(output, style::kSurface, ui.panel);
    // What the last operation did, over the list.
    engine::GameObject* status = world.CreateObject("Status", output);
    engine::Place(status->rect(), {0.5f, 1.0f}, {0.0f, -24.0f}, {kCardWidth - 2.0f * kPadding, 64.0f});
    // With the pivot on the top edge, the offset of -24 is the gap above the line. It therefore
    // covers 24 to 88 from the card's top, and the list's inset of 104 leaves 16 between them.
    status->rect().pivot = {0.5f, 1.0f};
    design->mStatusText =
        ui.Label(status, "Files go to the \"disrupt\" folder of the data folder.", style::kSmallPrintSize,
                 style::kDisabled)
            ->gameObject();
    engine::GameObject* view = world.CreateObject("FileView", output);
    engine::Stretch(view->rect(), 24.0f, 24.0f, 24.0f, 104.0f);
    ui.Fill(view, style::kBackgroundBottom, ui.button);
    // Cuts off the part of the list that reaches beyond the view; the content is free to be taller
    // than its parent.
    view->AddComponent<engine::RectMask>();
    engine::GameObject* content = world.CreateObject("FileContent", view);
    engine::RectTransform& list = content->rect();
    // Both vertical anchors lie on the view's top edge, so sizeDelta.y is the content's real
    // height. OpenDisruptFile relies on this when it sets that one value, and the pivot at the top
    // makes the list grow downwards.
    list.anchorMin = {0.0f, 1.0f};
    list.anchorMax = {1.0f, 1.0f};
    list.pivot = {0.5f, 1.0f};
    list.sizeDelta = {0.0f, 120.0f};
    engine::GameObject* text = world.CreateObject("FileText", content);
    // The insets of 24 above and below are the 48 units OpenDisruptFile measures and keeps. At the
    // starting height of 120 the text gets 72.
    engine::Stretch(text->rect(), 32.0f, 24.0f, 32.0f, 24.0f);
    ui.Label(text, "Open a file to see its moves: index, direction, offset.", style::kSmallPrintSize, style::kLabel,
             engine::TextAnchor::UpperLeft);
    auto* scroll = view->AddComponent<engine::ScrollView>();
    scroll->content = content;
    design->mFileText = text;
    design->mFileContent = content;

    const std::string name = "Design";
    // CreateDisruptFile is overloaded, so the cast is needed to name the version without
    // arguments; the other two operations have a single form.
    engine::BindOperation<Design>(world, name, "CreateDisruptFile",
                                  static_cast<void (Design::*)()>(&Design::CreateDisruptFile));
    engine::BindOperation<Design>(world, name, "CreateDisruptFiles", &Design::CreateDisruptFiles);
    engine::BindOperation<Design>(world, name, "OpenDisruptFile", &Design::OpenDisruptFile);
}
