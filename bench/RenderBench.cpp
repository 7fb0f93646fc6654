// Cost of drawing one headless 1080 × 1920 frame with the software renderer: a full-screen
// background, a 9 × 9 board cut from one picture, 119 icons and buttons with alpha (some
// sliced) and 50 text labels — about what a busy play screen shows. Run with
// --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Color;
using engine::GameObject;

struct Screen {
    engine::World world;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    std::vector<GameObject*> blocks;
    engine::DrawList list;

    GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* object = world.CreateObject(name, parent);
        engine::Place(object->rect(), {0.0f, 0.0f}, {x, y}, {w, h});
        return object;
    }

    Screen() {
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        GameObject* background = world.CreateObject("Background", canvas);
        engine::Stretch(background->rect());
        background->AddComponent<engine::Image>()->sprite =
            engine::MakeVerticalGradientSprite(Color::Hex(0x17202E), Color::Hex(0x0E141D));

        // One picture, 81 opaque blocks of it.
        auto picture = std::make_shared<engine::Texture>(1080, 1080, engine::TextureFormat::RGB24);
        for (int y = 0; y < 1080; y += 20) {
            for (int x = 0; x < 1080; x += 20) {
                picture->FillRect(x, y, 20, 20,
                                  Color{x / 1080.0f, y / 1080.0f, ((x + y) % 200) / 200.0f, 1.0f});
            }
        }
        picture->Apply();
        for (int i = 0; i < 81; ++i) {
            const int row = i / 9, column = i % 9;
            auto* image = Box(std::to_string(i), canvas, 90 + column * 100.0f, 560 + row * 100.0f, 100, 100)
                              ->AddComponent<engine::Image>();
            image->sprite = engine::Sprite::Create(picture, {column * 120.0f, row * 120.0f, 120, 120});
            blocks.push_back(image->gameObject());
        }
        // 40 sliced buttons and 78 round icons with alpha.
        auto rounded = engine::MakeRoundedRectSprite(28);
        auto disc = engine::MakeRoundedRectSprite(48);
        for (int i = 0; i < 40; ++i) {
            auto* button = Box("Button" + std::to_string(i), canvas, 48 + (i % 4) * 250.0f,
                               40 + (i / 4) * 50.0f, 230, 44)
                               ->AddComponent<engine::Image>();
            button->sprite = rounded;
            button->type = engine::Image::Type::Sliced;
            button->color = Color::Hex(0x2C3D55);
        }
        for (int i = 0; i < 78; ++i) {
            auto* icon = Box("Icon" + std::to_string(i), canvas, 20 + (i % 13) * 80.0f,
                             1500 + (i / 13) * 66.0f, 64, 64)
                             ->AddComponent<engine::Image>();
            icon->sprite = disc;
            icon->color = Color::Hex(0xF5A623);
        }
        // 50 labels, Latin and Chinese.
        for (int i = 0; i < 50; ++i) {
            auto* label = Box("Label" + std::to_string(i), canvas, 40 + (i % 2) * 520.0f,
                              1200 + (i / 2) * 12.0f, 480, 60)
                              ->AddComponent<engine::Text>();
            label->text = i % 3 == 0 ? "第" + std::to_string(i) + "关" : "Moves: " + std::to_string(i * 7);
            label->fontSize = 40;
        }
        ui.UpdateLayout();
    }

    void Frame() {
        ui.BuildDrawList(list);
        renderer->Draw(list);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Screen screen;
    screen.Frame();  // uploads, scaled copies and text bitmaps are made once
    for (auto _ : state) screen.Frame();
    state.counters["items"] = static_cast<double>(screen.list.size());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row of the board following the finger: the picture changes every frame.
void BM_HeadlessFrameWhileDragging(benchmark::State& state) {
    Screen screen;
    screen.Frame();
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset > 90.0f ? 0.0f : offset + 3.0f;
        for (int column = 0; column < 9; ++column) {
            screen.blocks[static_cast<std::size_t>(36 + column)]->rect().anchoredPosition.x =
                90 + column * 100.0f + offset;
        }
        screen.Frame();
    }
}
BENCHMARK(BM_HeadlessFrameWhileDragging)->Unit(benchmark::kMillisecond)->UseRealTime();

// The board fading in: every block half transparent (as while its picture appears).
void BM_HeadlessFrameFadingIn(benchmark::State& state) {
    Screen screen;
    for (GameObject* block : screen.blocks) block->GetComponent<engine::Image>()->color.a = 0.5f;
    screen.Frame();
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_HeadlessFrameFadingIn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
