/*
 * Fills the output's fonts folder: the Roboto files are copied as they are, while the much larger
 * CJK collections are cut down with HarfBuzz. CopyFonts first gathers the characters of all
 * language tables into one set, then uses that set for each CJK weight. Each step logs its own
 * failure and returns false, which ends the run and leaves the files already written in place.
 */
#include <hb-subset.h>
#include <hb.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/ui/TextLayout.h"
#include "tools/make-assets/Products.h"

namespace tools {
namespace {

// HarfBuzz objects are reference counted, and the destroy call drops one reference. With the
// function as a template argument the deleter has no state, and the aliases below free their
// object on every return path.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

// Simplified-Chinese forms; the collection's face for them is found by its family name.
constexpr const char* kCjkFamily = "Noto Sans CJK SC";

// Keeps the source's file name and replaces an existing target, so the tool can be run again over
// its own output.
bool CopyFile(const std::string& source, const std::string& fonts) {
    std::error_code error;
    const auto target = std::filesystem::path(fonts) / std::filesystem::path(source).filename();
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) engine::Log::Error("cannot copy font " + source + ": " + error.message());
    return !error;
}

// Every character of the language tables, and printable ASCII for numbers and names.
bool TableCharacters(const ContentPaths& paths, std::set<char32_t>& characters) {
    for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    std::error_code missing;
    bool any = false;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception; any then stays false and the message below reports it. Subfolders are not
    // searched.
    for (const auto& entry : std::filesystem::directory_iterator(paths.language, missing)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        std::vector<std::uint8_t> bytes;
        if (!engine::ReadWholeFile(entry.path().string(), bytes)) {
            engine::Log::Error("cannot read " + entry.path().string());
            return false;
        }
        // The whole file is decoded, markup included, so no XML parsing is needed; the set drops
        // the repeats.
        const std::u32string text = engine::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        characters.insert(text.begin(), text.end());
        any = true;
    }
    if (!any) engine::Log::Error("fonts: no language tables in " + paths.language + " to cut the CJK fonts to");
    return any;
}

// Returns the first face whose English family name matches exactly, or null if there is none.
// Searching by name avoids relying on the order of faces within the collection.
Face FaceOfFamily(hb_blob_t* collection, const std::string& family) {
    const unsigned count = hb_face_count(collection);
    for (unsigned index = 0; index < count; ++index) {
        Face face(hb_face_create(collection, index));
        char name[128] = {};
        // HarfBuzz reads the buffer size from length and writes the text length back, so it must
        // be set afresh for each face.
        unsigned length = sizeof name;
        hb_ot_name_get_utf8(face.get(), HB_OT_NAME_ID_FONT_FAMILY, hb_language_from_string("en", -1), &length, name);
        if (family == name) return face;
    }
    return nullptr;
}

// The weight's face of the collection, cut down to the characters the game shows.
bool WriteCjkSubset(const std::string& collectionPath, const std::set<char32_t>& characters, const std::string& target) {
    // The variant ending in or_fail returns null for an unreadable file, where the plain call
    // would give an empty blob.
    Blob collection(hb_blob_create_from_file_or_fail(collectionPath.c_str()));
    if (!collection) {
        engine::Log::Error("fonts: cannot read " + collectionPath + " (Debian package fonts-noto-cjk)");
        return false;
    }
    const Face face = FaceOfFamily(collection.get(), kCjkFamily);
    if (!face) {
        engine::Log::Error(std::string("fonts: ") + collectionPath + " holds no face \"" + kCjkFamily + "\"");
        return false;
    }
    SubsetInput input(hb_subset_input_create_or_fail());
    // The set belongs to the input and is only borrowed, so it gets no owner of its own.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t c : characters) hb_set_add(unicodes, c);
    // The game sets glyph by glyph with light hinting: the font's own hints and its
    // layout features (vertical and regional forms) would only add bytes.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    // A new input starts with a default list of features to keep, so the list has to be emptied.
    hb_set_clear(hb_subset_input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG));
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) {
        engine::Log::Error("fonts: cannot cut " + collectionPath + " to the game's characters");
        return false;
    }
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    // data points into bytes, which must therefore live until the file is written.
    const char* data = hb_blob_get_data(bytes.get(), &length);
    const engine::Status written =
        engine::WriteFileAtomically(target, std::span(reinterpret_cast<const std::uint8_t*>(data), length));
    if (!written) engine::Log::Error("fonts: " + target + ": " + written.error());
    return written.ok();
}

}  // namespace

bool CopyFonts(const ContentPaths& paths) {
    const std::string fonts = engine::JoinPath(paths.out, "fonts");
    // The copies below do not create their target folder.
    std::filesystem::create_directories(fonts);
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf"}) {
        if (!CopyFile(engine::JoinPath(paths.robotoFolder, name), fonts)) return false;
    }
    std::set<char32_t> characters;
    if (!TableCharacters(paths, characters)) return false;
    for (const char* weight : {"Regular", "Bold"}) {
        // Reads "NotoSansCJK-Regular.ttc", for example, and writes its one chosen face to a file
        // named kCjkFontPrefix followed by "Regular.otf".
        if (!WriteCjkSubset(engine::JoinPath(paths.cjkFolder, std::string("NotoSansCJK-") + weight + ".ttc"), characters,
                            engine::JoinPath(fonts, std::string(kCjkFontPrefix) + weight + ".otf"))) {
            return false;
        }
    }
    return true;
}

}  // namespace tools
