#pragma once

#include <string>
#include <vector>

namespace tools {

// Where the content comes from and where it goes.
struct ContentPaths {
    std::string out;          // the assets folder: streaming/, resources/, fonts/
    std::string svg;          // SVG sources, in home/, main/ and shared/
    std::string language;     // language tables, *.xml
    std::string robotoFolder; // Roboto-Regular/Medium/Bold.ttf
    std::string cjkFolder;    // NotoSansCJK-Regular/Bold.ttc
    // Content that a browser downloads: sounds at half the sample rate in mono, and the
    // tutorial's picture and the music in bundles of their own, which a first visit fetches apart.
    bool forBrowser = false;
};

inline constexpr int kLevelPictureSize = 1080;
// The Chinese fonts the game ships: "...Regular.otf" and "...Bold.otf".
inline constexpr const char* kCjkFontPrefix = "NotoSansCJKsc-";
// With the atlas's pixel of padding on each side, eight thumbnails fill a 2048 page row.
inline constexpr int kThumbnailSize = 254;

// Each writes its files under paths.out and returns false, with the reason logged, on failure.
bool MakeLevelPictures(const ContentPaths& paths);  // streaming/large, resources/small (and streaming/first)
bool MakeMarks(const ContentPaths& paths);          // resources/abc
bool MakeUiAtlases(const ContentPaths& paths);      // resources/home, resources/main
bool MakeSounds(const ContentPaths& paths);         // streaming/sound (and streaming/music)
bool MakeLanguage(const ContentPaths& paths);       // streaming/language
bool CopyFonts(const ContentPaths& paths);          // fonts/: Roboto, and the CJK faces cut to the tables' characters
bool MakeIcon(const ContentPaths& paths);           // icon/verotile.png, the program's icon, and a web app's sizes

// Draws every picture, thumbnail and atlas of an assets folder on one PNG for review.
bool MakeContactSheet(const ContentPaths& paths, const std::string& file);
// PNG pictures (screenshots) on one sheet under a title, grouped by their folders.
bool MakePictureSheet(const ContentPaths& paths, const std::string& title, const std::vector<std::string>& pictures,
                      const std::string& file);

}  // namespace tools
