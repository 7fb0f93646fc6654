/*
 * Puts a picked picture into storage as a full-size file plus a thumbnail cut from the same
 * square. StorePicture decodes before it touches the disk; a square picture then goes through
 * MoveFile with its bytes unchanged, while any other is cut by CentredSquare and encoded anew.
 * Both branches end with the square in memory, and the thumbnail is scaled from that, so the
 * stored file is not read back.
 */
#include "screens/practice/GalleryFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TextureScale.h"

namespace fs = std::filesystem;

namespace gallery {

engine::Status MoveFile(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) return {};
    if (error != std::errc::cross_device_link) return engine::Error{"cannot move " + from + ": " + error.message()};
    // Another file system: a copy, then the source goes. A failed copy leaves the source.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        // The clean-up of a partial copy gets its own error code, because `error` still holds the
        // reason of the failed copy for the message below.
        std::error_code ignored;
        fs::remove(to, ignored);
        return engine::Error{"cannot copy " + from + ": " + error.message()};
    }
    fs::remove(from, error);
    // Here both files exist: the copy is complete, yet the caller gets an error.
    if (error) return engine::Error{"copied " + from + " but cannot remove it: " + error.message()};
    return {};
}

std::shared_ptr<engine::Texture> CentredSquare(const engine::Texture& picture) {
    const int side = std::min(picture.width(), picture.height());
    // A 300 × 200 picture has side 200 and is cut from x = 50, y = 0. An odd remainder rounds
    // down, so 301 × 200 also starts at 50 and loses one more column on the right.
    return picture.CopyRect((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

engine::Status StorePicture(const std::string& picked, const std::string& large, const std::string& small) {
    auto decoded = engine::LoadImageFile(picked);
    if (!decoded) return engine::Error{picked + ": " + decoded.error()};
    const engine::Texture& picture = **decoded;
    std::shared_ptr<engine::Texture> square;
    if (picture.width() == picture.height()) {
        if (engine::Status moved = MoveFile(picked, large); !moved) return moved;
        square = *decoded;
    } else {
        square = CentredSquare(picture);
        if (!square) return engine::Error{picked + ": cannot cut its centred square"};
        if (engine::Status saved = engine::SavePng(*square, large); !saved) return saved;
        std::error_code error;
        fs::remove(picked, error);  // the picture is ours now; a leftover source does no harm
    }
    std::error_code error;
    // The old thumbnail goes first, so that a failed save does not leave an earlier picture's
    // thumbnail beside the new picture.
    fs::remove(small, error);
    return engine::SavePng(*engine::ScaleTexture(*square, kThumbnailSide, kThumbnailSide), small);
}

}  // namespace gallery
