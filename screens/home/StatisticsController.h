#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "shell/SolveLog.h"

class ImageSelectorMessages;

// The statistics panel of the home screen: the solves file read when it opens, a card per
// board size, and the export of the file into a folder the player picks, or into the data
// folder where no folder dialog exists.
class StatisticsController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mPanel;  // the dimmed layer holding the panel
    engine::Ref<engine::GameObject> mView;   // the scroll view the cards are listed in
    engine::Ref<engine::GameObject> mEmpty;  // said while there are no solves

    void Open();
    void Close();
    void OnExportButtonClicked();
    // The replay of that name on the replay screen; a toast when it cannot be read.
    void WatchReplay(const std::string& name);
    // The newest solve's replay, for scripts.
    void WatchNewestReplay();

    // The operations above by name, for scripts and tests.
    static void BindOperations(engine::World& world);

protected:
    void Start() override;
    // Takes the folder the dialog picked.
    void Update() override;
    bool NeedsNextFrame() const override { return false; }

private:
    // The solves file, or none when it cannot be read, which the player is told.
    static std::optional<shell::SolvesFile> SolvesToExport();
    void ExportTo(const std::string& folder);

    // Filled from the dialog's thread.
    std::shared_ptr<ImageSelectorMessages> pickedFolders_;
};
