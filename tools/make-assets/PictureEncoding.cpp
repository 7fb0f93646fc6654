/*
 * Encodes a texture in memory as PNG or JPEG. The stb_image_write implementation is compiled into
 * this unit without its file functions, so JPEG bytes arrive through a callback that collects them
 * in a vector.
 */
#include "tools/make-assets/PictureEncoding.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "engine/gfx/ImageCodec.h"

namespace tools {

std::vector<std::uint8_t> EncodePicture(const engine::Texture& picture, PictureEncoding encoding) {
    // The JPEG path below assumes three bytes per pixel, so other formats must leave here.
    if (encoding == PictureEncoding::Png || picture.format() != engine::TextureFormat::RGB24) {
        return engine::EncodePng(picture);
    }
    // Texture rows run bottom-up; JPEG rows top-down.
    const int stride = picture.width() * 3;
    std::vector<std::uint8_t> topDown(picture.data().size());
    for (int y = 0; y < picture.height(); ++y) {
        // With a height of 4, output row 0 is copied from texture row 3.
        const auto row = picture.data().begin() + static_cast<std::ptrdiff_t>(picture.height() - 1 - y) * stride;
        std::copy(row, row + stride, topDown.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    }
    std::vector<std::uint8_t> jpeg;
    // The encoder delivers its output in pieces, so each call must append, not replace.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_jpg_to_func(append, &jpeg, picture.width(), picture.height(), 3, topDown.data(), kJpegQuality) == 0) {
        return {};
    }
    return jpeg;
}

}  // namespace tools
