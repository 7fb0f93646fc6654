/*
 * Cuts a square sprite for the board's picture out of the preview's own texture.
 */
#include "screens/widgets/WholePicture.h"

#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "play/BlockPicture.h"
#include "play/GameLogicBase.h"

std::shared_ptr<engine::Sprite> WholePicture(const GameLogicBase& c) {
    engine::GameObject* preview = c.mPreviewImage.get();
    auto* image = preview != nullptr ? preview->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr || !image->sprite || !image->sprite->texture() || c.mColumnCount <= 0) return nullptr;
    const std::shared_ptr<engine::Texture>& texture = image->sprite->texture();
    // The side is whole blocks only: 3 columns of 33-pixel blocks give 99, and whatever the
    // texture has beyond that is left out.
    const float side = static_cast<float>(play::BlockPixelSize(*texture, c.mColumnCount) * c.mColumnCount);
    return engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, side, side});
}
