// The 123ABC overlay: the edge labels beside the board, the button that switches the
// overlay, and the swap between the marked and the plain block sprites.
#include <string>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"
#include "shell/Game.h"
#include "shell/LanguageManager.h"
#include "shell/Verotile_UserData.h"

namespace {

// A copy of a label object under `parent`: its name, rectangle, activity and the look of
// its text. Null when the source has no text label.
engine::Text* CopyLabel(engine::World& world, const engine::GameObject& source, engine::GameObject* parent) {
    const auto* from = source.GetComponent<engine::Text>();
    if (from == nullptr) return nullptr;
    engine::GameObject* copy = world.CreateObject(source.name(), parent);
    copy->rect() = source.rect();
    auto* label = copy->AddComponent<engine::Text>();
    label->color = from->color;
    label->raycastTarget = from->raycastTarget;
    label->text = from->text;
    label->fontSize = from->fontSize;
    label->fontWeight = from->fontWeight;
    label->alignment = from->alignment;
    label->wrap = from->wrap;
    label->lineSpacing = from->lineSpacing;
    label->bestFit = from->bestFit;
    label->minSize = from->minSize;
    label->maxSize = from->maxSize;
    copy->SetActive(source.activeSelf());
    return label;
}

void SetCaption(engine::GameObject& caption, const std::string& key, bool shown) {
    if (auto* label = caption.GetComponent<engine::Text>())
        label->text = LanguageManager::GetStringByKey(key);
    caption.SetActive(shown);
}

}  // namespace

engine::Task GameLogicBase::Create123ABC() {
    engine::Log::Info("Create123ABC ...");
    const bool visible = Verotile_UserData::mShowABC123;
    const int n = mColumnCount;
    // One label per line in each of the two containers of an edge; false when the template has no label.
    const auto labelLine = [&](const std::string& text, engine::GameObject* first, engine::GameObject* second,
                               bool atFront) {
        const engine::GameObject* prefab = mTextPrefab.get();
        engine::Text* label = prefab != nullptr ? CopyLabel(world(), *prefab, first) : nullptr;
        if (label == nullptr) return false;
        label->text = text;
        label->gameObject()->SetName(text);
        label->bestFit = true;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->gameObject()->rect().localScale = {1.0f, 1.0f};
        engine::Text* twin = CopyLabel(world(), *label->gameObject(), second);
        for (engine::Text* each : {label, twin}) {
            engine::GameObject* object = each->gameObject();
            if (atFront) object->SetSiblingIndex(0);
            object->SetActive(visible);
            m123ABCList.emplace_back(object);
        }
        return true;
    };
    for (int j = 0; j < n; ++j) {
        if (!labelLine(std::string(1, static_cast<char>(65 + j)), mABC_1.get(), mABC_2.get(), false))
            co_return;
    }
    co_await engine::NextFrame();
    // Each number goes in front, so the containers read from N at the top down to 1 at the bottom.
    for (int i = 0; i < n; ++i) {
        if (!labelLine(std::string(1, static_cast<char>(49 + i)), m123_1.get(), m123_2.get(), true))
            co_return;
    }
    co_await engine::NextFrame();
    engine::Log::Info("Create123ABC Finished ...");
}

void GameLogicBase::OnABC123ButtonClicked() {
    Verotile_UserData::SetShowABC123(!Verotile_UserData::mShowABC123);
    UpdateABC123Button();
    StartTask(ToggleABCSlowly());
}

void GameLogicBase::UpdateABC123Button() {
    engine::GameObject* button = mABC123Button.get();
    if (button == nullptr) return;
    const bool on = Verotile_UserData::mShowABC123;
    // The atlas hands out a copy each time; the one it replaces goes with its last holder.
    Game* game = Game::Instance();
    if (auto* image = button->GetComponent<engine::Image>();
        image != nullptr && game != nullptr && game->mMainSpriteAtlas) {
        if (auto sprite = game->mMainSpriteAtlas->GetSprite(on ? "on" : "off"))
            image->sprite = std::move(sprite);
    }
    engine::GameObject* onText = mABC123ButtonOnText.get();
    engine::GameObject* offText = mABC123ButtonOffText.get();
    if (onText == nullptr || offText == nullptr) return;
    SetCaption(*onText, LanguageManager::LANGUAGE_STRING_ON, on);
    SetCaption(*offText, LanguageManager::LANGUAGE_STRING_OFF, !on);
}

engine::Task GameLogicBase::ToggleABCSlowly() {
    if (!Game::mIsReady) co_return;
    const int n = mColumnCount;
    const bool visible = Verotile_UserData::mShowABC123;
    for (const ObjectRef& label : m123ABCList) {
        if (engine::GameObject* object = label.get()) object->SetActive(visible);
    }
    co_await engine::NextFrame();

    // The sprite follows the block's home index, wherever the block is now.
    const auto& picture = visible ? mImageTextureWithABC123 : mImageTextureWithoutABC123;
    if (n <= 0 || !picture || !mImageTextureWithoutABC123) co_return;
    const int b = mImageTextureWithoutABC123->width() / n;
    const auto paint = [&](const ObjectRef& block, int home) {
        engine::GameObject* object = block.get();
        auto* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr && home >= 0) image->sprite = play::BlockSprite(picture, home % n, home / n, b);
    };
    for (std::size_t p = 0; p < mBlockList.size(); ++p) paint(mBlockList[p], HomeAt(static_cast<int>(p)));
    // The backups are kept by home index.
    for (std::size_t home = 0; home < mBackUpBlockList.size(); ++home) paint(mBackUpBlockList[home], static_cast<int>(home));
}
