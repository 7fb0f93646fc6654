#include "screens/practice/GalleryFiles.h"

#include <filesystem>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "shell/GalleryPictures.h"

namespace gallery {

Stored StorePicture(const std::string& picked, const std::string& large, const std::string& small) {
    using Failure = Stored::Failure;
    for (const std::string& file : {large, small}) {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (!shell::IsInsideDataFolder(folder)) return {Failure::CannotWrite, folder + " leads out of the data folder"};
    }
    auto decoded = engine::LoadImageFile(picked);
    if (!decoded) return {Failure::NotAPicture, picked + ": " + decoded.error()};
    const std::shared_ptr<engine::Texture> square = shell::CentredSquare(**decoded);
    if (!square) return {Failure::NotAPicture, picked + ": cannot cut its centred square"};
    // The thumbnail first: alone it shows nothing, and the next listing drops it. The
    // picture counts once its own file is in place, each written whole or not at all.
    if (engine::Status thumbnail = shell::WriteThumbnail(*square, small); !thumbnail) {
        return {Failure::CannotWrite, thumbnail.error()};
    }
    if (engine::Status saved = engine::SavePng(*square, large); !saved) {
        const engine::Status removed = engine::RemoveFile(small);
        return {Failure::CannotWrite, removed ? saved.error() : saved.error() + "; " + removed.error()};
    }
    return {};
}

}  // namespace gallery
