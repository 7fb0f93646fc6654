// Screenshots of the home screen over the game's real content, to look at:
// home_shots OUT_DIR writes home-LANG-WxH-{fresh,progress,list}.png (the list: 4x4) for
// English and simplified Chinese at three screen shapes.
#include <cstdio>

#include "HomeSession.h"
#include "engine/io/Log.h"

namespace {

bool Save(engine::HeadlessRunner& runner, const std::string& path) {
    if (const engine::Status saved = runner.SaveScreenshot(path); !saved) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), saved.error().c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

bool Shoot(const std::string& out, const std::string& language, engine::Vector2 screen) {
    const auto data = std::filesystem::temp_directory_path() / "verotile-home-shots";
    const std::string stem = out + "/home-" + language + "-" + std::to_string(static_cast<int>(screen.x)) + "x" +
                             std::to_string(static_cast<int>(screen.y));
    bool ok = true;
    {
        HomeSession session(data, screen, language);
        if (!session.ready() || session.OpenHome({}) == nullptr) return false;
        ok = Save(session.runner(), stem + "-fresh.png") && ok;
    }
    HomeSession session(data, screen, language);
    HomeController* home = session.ready() ? session.OpenHome({Numbers(1, 12), {1, 2, 3, 5}, Numbers(1, 30)}) : nullptr;
    if (home == nullptr) return false;
    ok = Save(session.runner(), stem + "-progress.png") && ok;
    home->OnMoreLevelsButtonClicked(4);
    session.runner().RunFrames(60);  // built three a frame, then the scroll to level 4, 5 finished
    return Save(session.runner(), stem + "-list.png") && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: home_shots OUT_DIR\n");
        return 2;
    }
    engine::Log::SetEchoToStderr(false);
    std::filesystem::create_directories(argv[1]);
    bool ok = true;
    for (const char* language : {"English", "ChineseSimplified"}) {
        for (const engine::Vector2 screen : {engine::Vector2{1080, 1920}, {1536, 2048}, {1080, 2340}}) {
            ok = Shoot(argv[1], language, screen) && ok;
        }
    }
    return ok ? 0 : 1;
}
