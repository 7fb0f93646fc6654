/*
 * Supplies what the asset tests share: a temporary folder that lives as long as its object, and
 * PNG bytes of a single colour. The bytes can go straight into a bundle writer.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/BundleWriter.h"
#include "engine/gfx/ImageCodec.h"

namespace testing_assets {

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        // The process id keeps test programs that run side by side apart, and the counter
        // separates folders within one process, ending for example in "-0" and then "-1".
        path_ = std::filesystem::temp_directory_path() /
                ("verotile-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not report failure by throwing, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> SolidPng(int width, int height, engine::Color color,
                                          engine::TextureFormat format = engine::TextureFormat::RGB24) {
    engine::Texture texture(width, height, format);
    texture.FillRect(0, 0, width, height, color);
    return engine::EncodePng(texture);
}

}  // namespace testing_assets
