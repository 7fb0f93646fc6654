/*
 * Shows the solve statistics, starts replays and exports the solves. Opening, watching the newest
 * replay and exporting each read the solves afresh, so the controller keeps no copy that could go
 * stale. A replay is handed to its scene through a global set just before the scene change. An
 * export may have to wait for a folder dialog, whose answer lands in a shared box that Update
 * empties.
 */
#include "screens/home/StatisticsController.h"

#include <map>
#include <string>

#include "engine/io/Log.h"
#include "engine/scene/BindOperation.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "screens/home/StatisticsPanel.h"
#include "screens/replay/ReplayScreen.h"
#include "services/AndroidTool.h"
#include "shell/FormatText.h"
#include "shell/GameConstValue.h"
#include "shell/ImageSelectorMessages.h"
#include "shell/LanguageManager.h"
#include "shell/ReplayStore.h"
#include "shell/ReplayToWatch.h"
#include "shell/SolveLog.h"

void StatisticsController::BindOperations(engine::World& world) {
    using engine::BindOperation;
    const std::string name = "StatisticsController";
    using S = StatisticsController;
    BindOperation<S>(world, name, "Open", &S::Open);
    BindOperation<S>(world, name, "Close", &S::Close);
    BindOperation<S>(world, name, "OnExportButtonClicked", &S::OnExportButtonClicked);
    BindOperation<S>(world, name, "WatchNewestReplay", &S::WatchNewestReplay);
}

void StatisticsController::Start() {
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(false);
}

void StatisticsController::Open() {
    // A failed read gives empty statistics and goes on, so the panel still opens and explains
    // itself in the text of mEmpty.
    const engine::Result<shell::SolvesFile> solves = shell::ReadSolves();
    const std::vector<shell::SizeStats> stats =
        solves ? shell::StatsBySize(solves->records) : std::vector<shell::SizeStats>{};
    if (engine::GameObject* view = mView.get()) {
        std::map<int, std::string> replays;  // the newest solve's of each size
        if (solves) {
            for (const shell::SolveRecord& record : solves->records) {
                // Later records overwrite earlier ones, which relies on the file being in order
                // from oldest to newest. A solve without a replay is skipped, so the size keeps
                // the one before it.
                if (!record.replay.empty()) replays[record.size] = record.replay;
            }
        }
        const engine::Ref<StatisticsController> self(this);
        UiBuilder b(world());
        FillStatistics(b, view, stats, replays, [self](const std::string& name) {
            if (self) self->WatchReplay(name);
        });
        // The table and the empty text use opposite tests, so one of them shows at a time.
        view->SetActive(!stats.empty());
    }
    if (engine::GameObject* empty = mEmpty.get()) {
        // Solves that cannot be read are not "no solves": they are still in the file.
        if (auto* text = empty->GetComponent<engine::Text>()) {
            text->text = LanguageManager::GetStringByKey(solves ? "statistics_none" : "statistics_unreadable");
        }
        empty->SetActive(stats.empty());
    }
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(true);
}

void StatisticsController::WatchReplay(const std::string& name) {
    // Loaded before leaving the screen: a replay that is refused gives a toast and the panel stays
    // as it was.
    engine::Result<core::Replay> replay = shell::LoadReplay(name);
    if (!replay) {
        engine::Log::Error("statistics: replay refused: " + replay.error());
        AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("replay_unreadable"), true);
        return;
    }
    // Must be set before LoadScene, as the replay reaches the next scene through this global.
    shell::gReplayToWatch = shell::ReplayToWatch{std::move(*replay), GameConstValue::SceneNameHome};
    world().LoadScene(kSceneNameReplay);
}

void StatisticsController::WatchNewestReplay() {
    const engine::Result<shell::SolvesFile> solves = shell::ReadSolves();
    if (!solves) return;
    // Walks from the newest record back and stops at the first with a replay, even if WatchReplay
    // then refuses it. Without one, nothing happens.
    for (auto it = solves->records.rbegin(); it != solves->records.rend(); ++it) {
        if (!it->replay.empty()) return WatchReplay(it->replay);
    }
}

void StatisticsController::Close() {
    if (engine::GameObject* panel = mPanel.get()) panel->SetActive(false);
}

// Reports an unreadable file itself, so callers just return on an empty result.
std::optional<shell::SolvesFile> StatisticsController::SolvesToExport() {
    engine::Result<shell::SolvesFile> solves = shell::ReadSolves();
    if (!solves) AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("statistics_export_unreadable"), true);
    return std::move(solves).optional();
}

void StatisticsController::OnExportButtonClicked() {
    // Before the dialog: no folder is asked for a file that cannot be exported.
    if (!SolvesToExport()) return;
    // The dialog's callback shares ownership of this box and never touches the controller, so an
    // answer that comes after the controller is gone does no harm.
    auto picked = std::make_shared<ImageSelectorMessages>();
    const bool asked = engine::Platform::Current().PickFolder(
        LanguageManager::GetStringByKey("statistics_export_title"),
        [picked](const std::string& folder) { picked->Append(folder); });
    if (asked) {
        // Replaces the box of an earlier dialog, whose late answer is then ignored.
        pickedFolders_ = std::move(picked);
        return;
    }
    // No dialog was opened, so the export goes straight to the game's own folder.
    ExportTo(GameConstValue::GetGameFolderLocally());
}

void StatisticsController::Update() {
    if (!pickedFolders_) return;
    if (std::optional<std::string> folder = pickedFolders_->TakeFirst()) {
        // Dropped before exporting, so one dialog leads to one export. While the box is empty,
        // later updates keep looking.
        pickedFolders_.reset();
        ExportTo(*folder);
    }
}

void StatisticsController::ExportTo(const std::string& folder) {
    // Read again, because solves may have been added while the dialog was open.
    const std::optional<shell::SolvesFile> solves = SolvesToExport();
    if (!solves) return;
    const engine::Result<std::string> written = shell::ExportSolves(*solves, folder);
    if (!written) {
        engine::Log::Error("statistics: export failed: " + written.error());
        AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey("statistics_export_failed"), true);
        return;
    }
    AndroidTool::ToastUserMessage(FormatText(LanguageManager::GetStringByKey("statistics_exported"), {folder}), true);
}
