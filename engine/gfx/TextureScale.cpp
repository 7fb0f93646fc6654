#include "engine/gfx/TextureScale.h"

#include <string>

#include "engine/io/Log.h"

namespace engine {

std::shared_ptr<Texture> ScaleTexture(const Texture& source, int targetWidth, int targetHeight) {
    if (targetWidth < 1 || targetHeight < 1) {
        Log::Error("ScaleTexture: target size " + std::to_string(targetWidth) + " x " + std::to_string(targetHeight) +
                   " is empty");
        return nullptr;
    }
    if (!source.isReadable()) {
        Log::Error("ScaleTexture: texture " + source.name() + " is not readable");
        return nullptr;
    }
    auto scaled = std::make_shared<Texture>(targetWidth, targetHeight, source.format());
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(targetHeight);
        for (int x = 0; x < targetWidth; ++x) {
            pixels.push_back(source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(targetWidth), v));
        }
    }
    scaled->SetPixels(0, 0, targetWidth, targetHeight, pixels);
    scaled->Apply();
    return scaled;
}

}  // namespace engine
