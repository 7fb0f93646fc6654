/*
 * Packs the game's sounds and language tables into asset bundles under streaming/. MakeSounds
 * synthesises its clips and MakeLanguage reads XML files; both fill a BundleWriter in memory and
 * hand it to WriteBundle, which creates the folder and logs a failed write. An input that fails
 * ends the function before its bundle is written.
 */
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/assets/BundleWriter.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "tools/make-assets/Products.h"
#include "tools/make-assets/sounds/Sounds.h"

namespace tools {
namespace {

bool WriteBundle(const engine::BundleWriter& bundle, const ContentPaths& paths, const std::string& name) {
    const std::string streaming = engine::JoinPath(paths.out, "streaming");
    std::filesystem::create_directories(streaming);
    const engine::Status written = bundle.Write(engine::JoinPath(streaming, name));
    if (!written) engine::Log::Error("streaming/" + name + ": " + written.error());
    return written.ok();
}

}  // namespace

bool MakeSounds(const ContentPaths& paths) {
    engine::BundleWriter bundle;
    // A browser fetches the music, megabytes, after the start: it has a bundle of its own there.
    engine::BundleWriter music;
    for (const char* name : {"music", "click", "move", "win"}) {
        art::PcmClip clip = art::SynthesizeSound(name);
        // The reduction has to come before EncodeWav, since it works on the samples and not on the
        // WAV bytes.
        if (paths.forBrowser) clip = art::HalfRateMono(clip);
        std::vector<std::uint8_t> wav = art::EncodeWav(clip);
        if (wav.empty()) {
            engine::Log::Error(std::string("sound ") + name + " cannot be made");
            return false;
        }
        const bool apart = paths.forBrowser && std::string_view(name) == "music";
        (apart ? music : bundle).Add(name, engine::AssetType::Audio, std::move(wav));
    }
    // Outside the browser build the music sits in the sound bundle, and the empty second bundle is
    // not written.
    return WriteBundle(bundle, paths, "sound") && (!paths.forBrowser || WriteBundle(music, paths, "music"));
}

bool MakeLanguage(const ContentPaths& paths) {
    std::vector<std::filesystem::path> tables;
    // With an error code passed in, a folder that cannot be opened gives an empty iteration
    // instead of an exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(paths.language, missing)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") tables.push_back(entry.path());
    }
    // Directory order is unspecified; sorting adds the tables in the same order on each run.
    std::sort(tables.begin(), tables.end());
    if (tables.empty()) engine::Log::Error("no language tables in " + paths.language);
    engine::BundleWriter bundle;
    for (const auto& table : tables) {
        std::vector<std::uint8_t> text;
        if (!engine::ReadWholeFile(table.string(), text)) {
            engine::Log::Error("cannot read " + table.string());
            return false;
        }
        bundle.Add(table.stem().string(), engine::AssetType::Text, std::move(text));
    }
    return WriteBundle(bundle, paths, "language");
}

}  // namespace tools
