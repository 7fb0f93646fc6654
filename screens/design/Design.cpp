/*
 * Creates shuffle files from typed input and shows their contents, reporting the outcome in the
 * log and on a status line. Typed text is first turned into a checked number, and paths are built
 * from that number alone, never from the text. Creating reseeds the world's random generator,
 * draws the moves, encodes them and saves; opening loads and decodes the file, fills the output
 * label and resizes the scrolled list around it. The label references may be empty: the operations
 * then stop early or skip that part of the display.
 */
#include "screens/design/Design.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Move.h"
#include "engine/base/ParseNumber.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/Style.h"
#include "shell/GameConstValue.h"
#include "shell/StoredFile.h"
#include "shell/StoredRecords.h"

namespace {

// These limits also stand as plain text in the messages below and in the scene's placeholders, so
// a change here has to be made there too.
constexpr int kMapSizeMin = 3;
constexpr int kMapSizeMax = 9;

engine::Text* LabelOf(const Design::ObjectRef& object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

std::string DisruptFolder() {
    return engine::JoinPath(engine::DataFolder::Path(), GameConstValue::DisruptFolderName);
}

// The file name comes from this input, so only a map size in decimal may pass: no other
// text may name a path, inside the folder or out of it.
std::optional<int> MapSizeOf(const std::string& text) {
    // Both steps must pass: \"abc\" fails to parse, while \"12\" parses and is then refused by the
    // range.
    const engine::Result<int> size = engine::ParseInt<int>(text);
    if (size && *size >= kMapSizeMin && *size <= kMapSizeMax) return *size;
    return std::nullopt;
}

std::string NotAMapSize(const std::string& text) {
    return "The map size \"" + engine::PrintableText(text) + "\" is not a number from 3 to 9";
}

// The short name used in messages, such as the folder name followed by /5. Reading and writing go
// through DisruptFilePath, which puts the data folder in front.
std::string FileName(int map_size) { return GameConstValue::DisruptFolderName + "/" + std::to_string(map_size); }

}  // namespace

std::string Design::DisruptFilePath(int map_size) {
    return engine::JoinPath(DisruptFolder(), std::to_string(map_size));
}

// The log gets the text in any case; the status line is optional, so a scene without one still
// leaves a trace. A Note is logged as information and keeps the neutral label colour.
void Design::Report(const std::string& text, Outcome outcome) {
    if (outcome == Outcome::Failed) {
        engine::Log::Error(text);
    } else {
        engine::Log::Info(text);
    }
    if (engine::Text* status = LabelOf(mStatusText)) {
        status->text = text;
        status->color = outcome == Outcome::Done ? style::kTeal : outcome == Outcome::Failed ? style::kCoral : style::kLabel;
    }
}

void Design::CreateDisruptFile(int map_size, int move_count) {
    // The limits are checked here, not only in the overload that reads the inputs, because this
    // one can be called directly and that one passes its count on unchecked.
    if (move_count < 1 || move_count > kMoveCountMax || map_size < kMapSizeMin || map_size > kMapSizeMax) {
        Report("No file written: a file holds 1 to 1000 moves for a map size of 3 to 9, not " +
                   std::to_string(move_count) + " moves for size " + std::to_string(map_size),
               Outcome::Failed);
        return;
    }
    engine::Random& random = world().random();
    // The fixed seed makes the list depend only on size and count, and a shorter list is the start
    // of a longer one for the same size. The generator is the world's own, so later draws from it
    // continue this sequence.
    random.InitState(1);
    // Every move is a real one: a direction of 1 or 2 and an offset of 1 to N - 1.
    std::vector<core::Move> moves;
    moves.reserve(static_cast<std::size_t>(move_count));
    for (int i = 0; i < move_count; ++i) {
        core::Move move;
        // Range leaves out its upper bound. For size 3 this gives an index of 0 to 8, then a
        // direction of 1 or 2, then an offset of 1 or 2. The order of the three draws is part of
        // the result: swapping them changes the files written.
        move.mIndex = random.Range(0, map_size * map_size);
        move.mDir = static_cast<core::BlockMoveDirection>(1 + random.Range(0, 2));
        move.mOffset = 1 + random.Range(0, map_size - 1);
        moves.push_back(move);
    }
    const std::string path = DisruptFilePath(map_size);
    if (!shell::SaveStoredFile(path, shell::EncodeMoveList(moves))) {
        Report(FileName(map_size) + " could not be written; an earlier file of that size stays as it was (the log says why)",
               Outcome::Failed);
        return;
    }
    Report(FileName(map_size) + ": " + std::to_string(move_count) + " moves written", Outcome::Done);
}

void Design::CreateDisruptFile() {
    const engine::Text* sizeLabel = LabelOf(mMapSizeText);
    const engine::Text* countLabel = LabelOf(mMoveCountText);
    // An empty input counts as not filled in yet rather than as a mistake, so nothing is reported.
    if (sizeLabel == nullptr || countLabel == nullptr || sizeLabel->text.empty() || countLabel->text.empty()) return;
    const std::optional<int> size = MapSizeOf(sizeLabel->text);
    if (!size) {
        Report(NotAMapSize(sizeLabel->text), Outcome::Failed);
        return;
    }
    // Only checks that the text is a number. A count of 5000 gets through here and is refused,
    // with its own message, by the two-argument overload.
    const engine::Result<int> count = engine::ParseInt<int>(countLabel->text);
    if (!count) {
        Report("The move count " + engine::PrintableText(count.error()) + ": type 1 to 1000", Outcome::Failed);
        return;
    }
    CreateDisruptFile(*size, *count);
}

void Design::CreateDisruptFiles() { CreateDisruptFile(3, 9); }

void Design::OpenDisruptFile() {
    std::error_code error;
    // Runs before the input is looked at, so the folder exists after the first press even with
    // nothing typed. The error code keeps a failure from throwing; it is not examined, and loading
    // reports its own status.
    std::filesystem::create_directories(DisruptFolder(), error);
    const engine::Text* sizeLabel = LabelOf(mOpenMapSizeText);
    if (sizeLabel == nullptr || sizeLabel->text.empty()) return;
    const std::optional<int> size = MapSizeOf(sizeLabel->text);
    if (!size) {
        Report(NotAMapSize(sizeLabel->text), Outcome::Failed);
        return;
    }
    const std::string path = DisruptFilePath(*size);
    const shell::StoredFile<std::vector<core::Move>> file = shell::LoadStoredFile(path, shell::DecodeMoveList);
    // Every status except Loaded returns from inside the switch, which is what allows file.value
    // to be dereferenced below.
    switch (file.status) {
        case shell::StoredFileStatus::Loaded: break;
        case shell::StoredFileStatus::Missing: Report(FileName(*size) + ": no such file yet", Outcome::Note); return;
        case shell::StoredFileStatus::Damaged:
            Report(FileName(*size) + " is not a list of moves; it was set aside with \".bad\" added to its name",
                   Outcome::Failed);
            return;
        case shell::StoredFileStatus::Unavailable:
            Report(FileName(*size) + " cannot be read (the log says why)", Outcome::Failed);
            return;
    }
    const std::vector<core::Move>& moves = *file.value;
    std::string text;
    // A file of 1200 moves shows the first 1000, followed by a line saying that 200 more remain
    // and 1200 are there in all.
    for (std::size_t i = 0; i < std::min(moves.size(), kMovesShownMax); ++i) text += moves[i].ToMoveString() + " ";
    if (moves.size() > kMovesShownMax) {
        text += "\n\u2026 and " + std::to_string(moves.size() - kMovesShownMax) + " more moves (" +
                std::to_string(moves.size()) + " in all)";
    }
    engine::Text* output = LabelOf(mFileText);
    if (output == nullptr) return;
    output->text = std::move(text);
    // The list grows with the text, so that all of it scrolls into view.
    if (engine::GameObject* content = mFileContent.get()) {
        // The text is stretched inside the content, so the difference in their heights is the
        // fixed space above and below it. With a content of 120 and a text of 72 that is 48; a new
        // text needing 500 makes the content 548. The new text must be set before PreferredSize is
        // asked.
        const engine::Rect shown = engine::LocalRectOf(*output->gameObject());
        const float insets = engine::LocalRectOf(*content).height - shown.height;
        content->rect().sizeDelta.y = output->PreferredSize(shown.width).y + insets;
    }
    Report(FileName(*size) + ": " + std::to_string(moves.size()) + " moves" +
               (moves.size() > kMovesShownMax ? "; the first " + std::to_string(kMovesShownMax) + " are shown" : ""),
           Outcome::Done);
}
