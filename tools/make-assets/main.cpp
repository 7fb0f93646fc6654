// make-assets: writes the game's generated content into an assets folder.
//   make-assets --out DIR --svg DIR --language DIR [--only pictures,abc,ui,sound,language,fonts,icon] [--web]
//   make-assets --out DIR --contact-sheet FILE.png   (a review sheet of what DIR holds)
//   make-assets --picture-sheet FILE.png TITLE PICTURE.png...   (pictures on one sheet)
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Log.h"
#include "tools/make-assets/Products.h"

namespace {

// Returns the exit code for a wrong command line, 2, so that callers can write `return Usage()`;
// work that fails exits with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: make-assets --out DIR --svg DIR --language DIR [--only pictures,abc,ui,sound,language,fonts,icon] [--web]\n"
                 "       make-assets --out DIR --contact-sheet FILE.png\n"
                 "       make-assets --picture-sheet FILE.png TITLE PICTURE.png...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ContentPaths paths{{}, {}, {}, VEROTILE_ROBOTO_DIR, VEROTILE_CJK_DIR};
    std::string only;
    std::string sheet;
    // The values point at the local strings, so the loop below stores each argument directly in
    // its destination.
    const std::map<std::string, std::string*> options = {
        {"--out", &paths.out}, {"--svg", &paths.svg}, {"--language", &paths.language}, {"--only", &only},
        {"--contact-sheet", &sheet}};
    // This mode must come first on the command line and needs at least a file and a title. With
    // fewer arguments the flag reaches the option loop, which does not know it and shows the
    // usage.
    const bool pictureSheet = argc >= 4 && std::string(argv[1]) == "--picture-sheet";
    if (!pictureSheet) {
        for (int i = 1; i < argc; ++i) {
            if (std::string_view(argv[i]) == "--web") {
                paths.forBrowser = true;
                continue;
            }
            const auto option = options.find(argv[i]);
            // The last argument cannot be an option that still waits for its value.
            if (option == options.end() || i + 1 >= argc) return Usage();
            *option->second = argv[++i];
        }
        if (paths.out.empty()) return Usage();
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        engine::Log::Error(std::string("cannot start SDL_image: ") + IMG_GetError());
        return 1;
    }
    if (pictureSheet) {
        const std::vector<std::string> pictures(argv + 4, argv + argc);
        return tools::MakePictureSheet(paths, argv[3], pictures, argv[2]) ? 0 : 1;
    }
    // A contact sheet needs only --out, so the check for the source folders comes after it.
    if (!sheet.empty()) return tools::MakeContactSheet(paths, sheet) ? 0 : 1;
    if (paths.svg.empty() || paths.language.empty()) return Usage();

    // The map is ordered by name, so the products run from abc to ui whatever order --only lists
    // them in.
    const std::map<std::string, std::function<bool(const tools::ContentPaths&)>> products = {
        {"pictures", tools::MakeLevelPictures}, {"abc", tools::MakeMarks},         {"ui", tools::MakeUiAtlases},
        {"sound", tools::MakeSounds},           {"language", tools::MakeLanguage}, {"fonts", tools::CopyFonts},
        {"icon", tools::MakeIcon}};
    std::set<std::string> chosen;
    std::istringstream list(only);
    // Without --only this loop does not run, and an empty set means everything. Names are checked
    // before any product is made, and an empty one, as in "ui,,abc", is refused.
    for (std::string name; std::getline(list, name, ',');) {
        if (!products.contains(name)) return Usage();
        chosen.insert(name);
    }
    bool ok = true;
    for (const auto& [name, make] : products) {
        if (!chosen.empty() && !chosen.contains(name)) continue;
        const auto start = std::chrono::steady_clock::now();
        const bool made = make(paths);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Log::Info(name + (made ? " done in " : " FAILED after ") + std::to_string(seconds) + " s");
        // `make` has already run here, so one failure does not keep the remaining products from
        // being made; it only changes the exit code.
        ok = ok && made;
    }
    return ok ? 0 : 1;
}
