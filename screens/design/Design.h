#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The authoring tool for shuffle files: seeded lists of random line moves, one file per
// map size in the data folder's "disrupt" folder, and the text of such a file. Its
// scene's buttons call the public operations.
class Design : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int kMoveCountMax = 1000;
    // A longer file (written by something else) shows this many moves and the count of
    // the rest, so that its text stays small whatever the file holds.
    static constexpr std::size_t kMovesShownMax = 1000;

    // Set in the scene; each carries a text label.
    ObjectRef mMapSizeText;      // input: map size of the file to create
    ObjectRef mMoveCountText;    // input: number of moves to create
    ObjectRef mOpenMapSizeText;  // input: map size of the file to show
    ObjectRef mFileText;         // output: the shown file's moves
    // Set in the scene, beyond those: the scrolled list that holds the output and grows
    // with it, and a line that says what the last operation did.
    ObjectRef mFileContent;
    ObjectRef mStatusText;

    // Writes move_count moves for an N × N board (N = map_size), the same ones on every run.
    void CreateDisruptFile(int map_size, int move_count);
    // From the two inputs; nothing while either is empty.
    void CreateDisruptFile();
    // The size-3 file of 9 moves.
    void CreateDisruptFiles();
    // Shows the moves of the file the open input names; nothing changes when there is none.
    void OpenDisruptFile();

    // disrupt/N in the data folder.
    static std::string DisruptFilePath(int map_size);

private:
    enum class Outcome { Done, Note, Failed };
    // To the log (failures as errors) and the status line.
    void Report(const std::string& text, Outcome outcome);
};
