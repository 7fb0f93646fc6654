/*
 * Turns a texture into file bytes: PNG when asked for or when the pixels are not RGB24, otherwise
 * JPEG.
 */
#include "tools/make-assets/PictureEncoding.h"

#include "engine/gfx/ImageCodec.h"

namespace tools {

std::vector<std::uint8_t> EncodePicture(const engine::Texture& picture, PictureEncoding encoding) {
    if (encoding == PictureEncoding::Png || picture.format() != engine::TextureFormat::RGB24) {
        return engine::EncodePng(picture);
    }
    return engine::EncodeJpeg(picture, kJpegQuality);
}

}  // namespace tools
