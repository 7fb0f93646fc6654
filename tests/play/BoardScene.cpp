/*
 * Builds a small play scene in code and runs a board on it. RegisterBoardTestScene only stores a
 * builder; when that runs, BuildBoard lays out the canvas and hands its objects to the controller
 * on the camera. Start then launches CreateCurrentGame, which makes the blocks and labels step by
 * step and sets mBuilt at the end.
 */
#include "BoardScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "play/DragLook.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/Game.h"

namespace {

constexpr float kArea = 900.0f;
constexpr float kEdge = 44.0f;  // the strip of labels along each side
constexpr float kGap = 4.0f;
constexpr float kBoardY = 200.0f;  // the board's centre above the canvas centre

engine::GameObject* EdgeStrip(UiBuilder& ui, engine::GameObject* canvas, const std::string& name, float x,
                              float y, engine::LineLayout::Axis axis) {
    const bool across = axis == engine::LineLayout::Axis::Horizontal;
    engine::GameObject* strip =
        ui.Centred(name, canvas, x, y, across ? kArea : kEdge, across ? kEdge : kArea);
    strip->AddComponent<engine::LineLayout>()->axis = axis;
    return strip;
}

void BuildBoard(engine::World& world, int n) {
    UiBuilder ui(world);
    engine::GameObject* canvas = ui.Canvas();
    engine::GameObject* area = ui.Centred("GameArea", canvas, 0.0f, kBoardY, kArea, kArea);
    ui.Fill(area, style::kSurface);
    area->AddComponent<engine::RectMask>();  // a dragged line shows only inside the board

    // 450 to the board's edge, 4 of gap and 22 to the strip's middle: the strips are centred 476
    // from the board's centre.
    constexpr float away = kArea * 0.5f + kGap + kEdge * 0.5f;
    using Axis = engine::LineLayout::Axis;
    engine::GameObject* abc1 = EdgeStrip(ui, canvas, "ABC_1", 0.0f, kBoardY + away, Axis::Horizontal);
    engine::GameObject* abc2 = EdgeStrip(ui, canvas, "ABC_2", 0.0f, kBoardY - away, Axis::Horizontal);
    engine::GameObject* num1 = EdgeStrip(ui, canvas, "123_1", -away, kBoardY, Axis::Vertical);
    engine::GameObject* num2 = EdgeStrip(ui, canvas, "123_2", away, kBoardY, Axis::Vertical);

    engine::GameObject* prefab = ui.Centred("TextPrefab", canvas, 0.0f, 0.0f, kEdge, kEdge);
    engine::Text* label = ui.Label(prefab, "", style::kLabelSize, style::kLabel,
                                   engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    label->maxSize = style::kLabelSize;
    prefab->SetActive(false);

    // The button's centre: 200 - 450 - 44 - 24 - 70 = -388, where 70 is half its height. Its top
    // at -318 leaves 20 below the lower label strip, which ends at -298.
    const float toolsY = kBoardY - kArea * 0.5f - kEdge - 24.0f - 70.0f;
    engine::GameObject* button = ui.Centred("ABC123Button", canvas, 0.0f, toolsY, 140.0f, 140.0f);
    ui.Fill(button, engine::Color::White());
    engine::GameObject* onText = ui.Centred("ABC123On", canvas, 0.0f, toolsY - 100.0f, 300.0f, 48.0f);
    ui.Label(onText, "", style::kSmallPrintSize, style::kLabel, engine::TextAnchor::MiddleCenter);
    engine::GameObject* offText = ui.Centred("ABC123Off", canvas, 0.0f, toolsY - 100.0f, 300.0f, 48.0f);
    ui.Label(offText, "", style::kSmallPrintSize, style::kDisabled, engine::TextAnchor::MiddleCenter);

    engine::GameObject* preview = ui.Centred("Preview", canvas, 0.0f, toolsY - 300.0f, 280.0f, 280.0f);
    preview->AddComponent<engine::Image>();

    engine::GameObject* camera = world.CreateObject(GameLogicBase::kMainCameraName);
    // Start leads to code that reads mSize and mGameAreaImage, so the fields below have to be set
    // before it runs.
    auto* controller = camera->AddComponent<BoardTestController>();
    camera->AddComponent<DragLook>();
    controller->mSize = n;
    controller->mCanvas = canvas;
    controller->mGameAreaImage = area;
    controller->mPreviewImage = preview;
    controller->mABC_1 = abc1;
    controller->mABC_2 = abc2;
    controller->m123_1 = num1;
    controller->m123_2 = num2;
    controller->mTextPrefab = prefab;
    controller->mABC123Button = button;
    controller->mABC123ButtonOnText = onText;
    controller->mABC123ButtonOffText = offText;
}

}  // namespace

void BoardTestController::Start() {
    StartTask(CreateCurrentGame());
}

engine::Task BoardTestController::CreateCurrentGame() {
    mColumnCount = mRowCount = mSize;
    const float width = mGameAreaImage ? mGameAreaImage->rect().sizeDelta.x : 0.0f;
    // Blocks are square and fill the area: 900 / 3 = 300 each. Without a game area the width, and
    // so the block size, is 0.
    mBlockSize = {width / static_cast<float>(mSize), width / static_cast<float>(mSize)};
    UpdateABC123Button();
    // Each step is awaited before the next begins, so the positions are set only once both block
    // lists and the edge labels are done.
    co_await CreateBlockList();
    co_await CreateBackUpBlockList();
    co_await Create123ABC();
    UpdateBlockListPositionsNow();
    mGameStatus = GameStatus::Enum_Ready;
    // Set last, so code that waits for it finds the blocks placed and the status ready.
    mBuilt = true;
}

void RegisterBoardTestScene(engine::World& world, int n) {
    // n is copied into the lambda, which can run after this call has returned and its parameter is
    // gone.
    world.RegisterScene(kBoardTestScene, [n](engine::World& w) { BuildBoard(w, n); });
}
