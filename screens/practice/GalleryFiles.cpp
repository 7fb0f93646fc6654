#include "screens/practice/GalleryFiles.h"

#include <filesystem>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/AtomicFile.h"
#include "shell/GalleryPictures.h"

namespace gallery {

engine::Status StorePicture(const std::string& picked, const std::string& large, const std::string& small) {
    for (const std::string& file : {large, small}) {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (!shell::IsInsideDataFolder(folder)) return engine::Error{folder + " leads out of the data folder"};
    }
    auto decoded = engine::LoadImageFile(picked);
    if (!decoded) return engine::Error{picked + ": " + decoded.error()};
    const std::shared_ptr<engine::Texture> square = shell::CentredSquare(**decoded);
    if (!square) return engine::Error{picked + ": cannot cut its centred square"};
    // The thumbnail first: alone it shows nothing, and the next listing drops it. The
    // picture counts once its own file is in place, each written whole or not at all.
    if (engine::Status thumbnail = shell::WriteThumbnail(*square, small); !thumbnail) return thumbnail;
    if (engine::Status saved = engine::SavePng(*square, large); !saved) {
        if (const engine::Status removed = engine::RemoveFile(small); !removed) {
            return engine::Error{saved.error() + "; " + removed.error()};
        }
        return saved;
    }
    return {};
}

}  // namespace gallery
