/*
 * Builds a world holding one scaled canvas and a headless runner, then places plain boxes and
 * solid-coloured images on it for UI tests to add widgets to. The constructor makes the canvas and
 * runs a layout pass before a test gets the fixture, so boxes go onto a canvas that is already
 * laid out.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/render/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace uitest {

// A world with a 1080 × 1920 reference canvas on a screen of the given size, and
// boxes placed by their lower-left corner in canvas units.
struct UiFixture {
    explicit UiFixture(engine::Vector2 screen = {1080.0f, 1920.0f}) : runner(world, screen) {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        runner.ui().UpdateLayout();
    }

    engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y,
                            float width, float height) {
        engine::GameObject* object = world.CreateObject(name, parent != nullptr ? parent : canvas);
        engine::RectTransform& rect = object->rect();
        // With both anchors and the pivot at zero, anchoredPosition runs from the parent's
        // lower-left corner to the box's own, and sizeDelta is the full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }

    engine::Image* Solid(engine::GameObject* object, engine::Color color) {
        auto* image = object->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // Declared before the runner, which is constructed from it, and so destroyed after it.
    engine::World world;
    engine::HeadlessRunner runner;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
