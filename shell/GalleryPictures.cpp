// The imported pictures' files: thumbnails, numbered names and their renumbering.
#include "shell/GalleryPictures.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "engine/base/ParseNumber.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/TextureScale.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "shell/Game.h"

namespace fs = std::filesystem;

namespace shell {

// The spare length is split evenly: a 640 × 480 picture gives a side of 480 cut from x 80, y 0.
// With an odd difference the half pixel is dropped.
std::shared_ptr<engine::Texture> CentredSquare(const engine::Texture& picture) {
    const int side = std::min(picture.width(), picture.height());
    return picture.CopyRect((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

engine::Status WriteThumbnail(const engine::Texture& picture, const std::string& path) {
    const std::shared_ptr<engine::Texture> square = CentredSquare(picture);
    const std::shared_ptr<engine::Texture> thumbnail =
        square ? engine::ScaleTexture(*square, kThumbnailSide, kThumbnailSide) : nullptr;
    // A square that could not be cut and a scaling that failed both arrive here as null, before
    // anything is written to the path.
    if (!thumbnail) return engine::Error{"cannot scale the picture down for " + path};
    return engine::SavePng(*thumbnail, path);
}

std::optional<int> PictureNumber(std::string_view name) {
    // Nine digits at most keep the value within an int. Refusing a leading zero gives each number
    // a single spelling, so std::to_string turns it back into the very file name, which the
    // renumbering relies on.
    if (name.empty() || name.size() > 9 || name.front() == '0') return std::nullopt;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return engine::ParseInt<int>(name).optional();
}

bool IsInsideDataFolder(const std::string& folder) {
    std::error_code error;
    // Resolving links needs paths that exist, so a missing folder counts as outside. With the root
    // at /data, a gallery linked to /pics becomes "../pics" and is refused; the root itself
    // becomes "." and is accepted.
    const fs::path root = fs::canonical(engine::DataFolder::Path(), error);
    if (error) return false;
    const fs::path resolved = fs::canonical(folder, error);
    if (error) return false;
    const fs::path relative = resolved.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace shell

namespace {

// What each name of a folder is, links not followed.
using Entries = std::map<std::string, fs::file_type>;

// A folder that cannot be opened gives an empty map. A link is entered as a link, so it never
// passes for a regular file even when it points to one.
Entries EntriesOf(const std::string& folder) {
    Entries entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code kind;
        entries[entry.path().filename().string()] = entry.symlink_status(kind).type();
    }
    return entries;
}

bool IsRegular(const Entries& entries, const std::string& name) {
    const auto it = entries.find(name);
    return it != entries.end() && it->second == fs::file_type::regular;
}

// Once per path and process: a visit to the gallery each time the list opens must not repeat it.
void LeaveAlone(const std::string& path, const std::string& why) {
    static std::set<std::string> told;
    if (told.insert(path).second) engine::Log::Info("gallery: " + path + " stays where it is: " + why);
}

// A rename that never replaces what is at the target.
bool RenameToFree(const std::string& from, const std::string& to) {
    std::error_code error;
    // The target is looked at without following links, so a link that leads nowhere also counts as
    // something there. The check is needed because a plain rename can replace an existing file.
    if (fs::exists(fs::symlink_status(to, error))) {
        engine::Log::Error("gallery: cannot rename " + from + " to " + to + ": something is there");
        return false;
    }
    fs::rename(from, to, error);
    if (!error) return true;
    engine::Log::Error("gallery: cannot rename " + from + " to " + to + ": " + error.message());
    return false;
}

// Both files of a picture or neither: a thumbnail that cannot follow puts its picture back.
bool RenumberPicture(const std::string& largeFolder, const std::string& smallFolder, int from, int to) {
    const std::string oldName = std::to_string(from);
    const std::string newName = std::to_string(to);
    if (!RenameToFree(engine::JoinPath(largeFolder, oldName), engine::JoinPath(largeFolder, newName))) return false;
    if (RenameToFree(engine::JoinPath(smallFolder, oldName), engine::JoinPath(smallFolder, newName))) return true;
    // Failing that too, the next visit finds the picture under its new number and makes it a new thumbnail.
    RenameToFree(engine::JoinPath(largeFolder, newName), engine::JoinPath(largeFolder, oldName));
    return false;
}

bool RebuildThumbnail(const std::string& large, const std::string& small) {
    const auto decoded = engine::LoadImageFile(large);
    if (!decoded) {
        LeaveAlone(large, "no picture the game can read (" + decoded.error() + ")");
        return false;
    }
    if (const engine::Status written = shell::WriteThumbnail(**decoded, small); !written) {
        engine::Log::Error("gallery: cannot make the missing thumbnail of " + large + ": " + written.error());
        return false;
    }
    engine::Log::Info("gallery: made the missing thumbnail of " + large);
    return true;
}

}  // namespace

// Gives the imported pictures the numbers from 1 up without gaps, keeping their order. It first
// makes sure both folders lie in the data folder, then lists them, removes thumbnails that lost
// their picture, rebuilds missing ones, and at last renames the pictures that have both files.
// Names the game does not use are left alone, and their numbers are stepped over.
void Game::SortLevelFiles() {
    const std::string largeFolder = GetLargeImageDir();
    const std::string smallFolder = GetSmallImageDir();
    for (const std::string& folder : {largeFolder, smallFolder}) {
        if (!shell::IsInsideDataFolder(folder)) {
            LeaveAlone(folder, "it leads out of the data folder");
            return;
        }
    }
    Entries large = EntriesOf(largeFolder);
    Entries small = EntriesOf(smallFolder);

    std::vector<int> pictures;
    for (const auto& [name, type] : large) {
        const std::optional<int> number = shell::PictureNumber(name);
        if (number && type == fs::file_type::regular) {
            pictures.push_back(*number);
        } else {
            LeaveAlone(engine::JoinPath(largeFolder, name), "not a picture file of the game");
        }
    }
    // Leaving before the thumbnails are swept also matters when the large folder could not be
    // listed: every thumbnail would then look like one without a picture and be removed.
    if (pictures.empty()) return;  // nothing imported: nothing to put in order
    // The map orders names as text, with "10" before "2"; the renumbering and the binary search
    // below need them in number order.
    std::sort(pictures.begin(), pictures.end());

    // A thumbnail without its picture shows nothing: it is the game's own, made from a picture that is gone.
    for (auto it = small.begin(); it != small.end();) {
        const std::string path = engine::JoinPath(smallFolder, it->first);
        if (!shell::PictureNumber(it->first) || it->second != fs::file_type::regular) {
            LeaveAlone(path, "not a thumbnail file of the game");
        } else if (!IsRegular(large, it->first)) {
            if (const engine::Status removed = engine::RemoveFile(path); removed) {
                engine::Log::Info("gallery: removed " + path + ", a thumbnail without its picture");
                // Erasing already gives the next entry, so the step at the loop's end is skipped.
                // A thumbnail that could not be removed stays in the map and keeps its number
                // taken.
                it = small.erase(it);
                continue;
            }
        }
        ++it;
    }

    std::vector<int> whole;
    for (const int number : pictures) {
        const std::string name = std::to_string(number);
        const auto thumbnail = small.find(name);
        if (thumbnail == small.end()) {
            // A picture that cannot be read stays out of the whole ones, so it keeps its file and
            // number and the others go round it.
            if (!RebuildThumbnail(engine::JoinPath(largeFolder, name), engine::JoinPath(smallFolder, name))) continue;
            small[name] = fs::file_type::regular;
        } else if (thumbnail->second != fs::file_type::regular) {
            continue;  // something else holds its thumbnail's name, already told
        }
        whole.push_back(number);
    }

    // Numbers that something other than a whole picture holds are skipped.
    const auto taken = [&](int number) {
        // The listings are those from before the renames. A whole picture's old number still
        // counts as free, since pictures move in rising order and a lower one has already moved
        // away by then. With pictures 2, 5 and 6 and a folder named "3", the new numbers are 1, 2
        // and 4.
        const std::string name = std::to_string(number);
        return (large.contains(name) || small.contains(name)) &&
               !std::binary_search(whole.begin(), whole.end(), number);
    };
    int next = 1;
    for (const int number : whole) {
        while (taken(next)) ++next;
        // Stopping at the first failure keeps the order: going on would offer the next picture the
        // number this one could not take, and so move it ahead.
        if (number != next && !RenumberPicture(largeFolder, smallFolder, number, next)) {
            engine::Log::Error("gallery: the pictures keep their numbers from " + std::to_string(number) + " on");
            return;
        }
        ++next;
    }
}
