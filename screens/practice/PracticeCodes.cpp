// Puzzle codes in practice: the code of the board being played, copying it, and
// playing the puzzle of a typed code (or of the code the program was started with).
#include <filesystem>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "screens/practice/PracticeController.h"
#include "services/AndroidTool.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/LanguageManager.h"
#include "shell/PictureHash.h"
#include "shell/StartPuzzleCode.h"
#include "shell/Verotile_UserData.h"

namespace {

// Malformed leaves the switch to share the last return, which also catches a value outside the
// four cases. The result is a language key, not text to show.
const char* ErrorKey(core::PuzzleCodeError error) {
    switch (error) {
        case core::PuzzleCodeError::WrongCheck: return "code_wrong_check";
        case core::PuzzleCodeError::UnknownVersion: return "code_newer";
        case core::PuzzleCodeError::SizeOutOfRange: return "code_bad_size";
        case core::PuzzleCodeError::Malformed: break;
    }
    return "code_malformed";
}

// What identifies a file's content cheaply: its size and last change.
std::string FileStamp(const std::string& path) {
    // The error_code overloads report a missing or unreadable file without throwing. The stamp is
    // then empty, and both places that compare stamps treat an empty one as changed, so such a
    // file is never matched from the cache.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return {};
    // The tick count's type differs between standard libraries; long long takes any of them.
    return std::to_string(size) + "@" + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

}  // namespace

// There is a code only while a board has both a seed and a picture. Init clears the seed and
// DisruptSlowly sets the new one, so callers get nullopt in between and have to handle it.
std::optional<std::string> PracticeController::CurrentPuzzleCode() {
    if (!mPuzzleSeed || !mTextureFromAndroid) return std::nullopt;
    // The size comes from mColumnCount, the board as it was built, and not from mMapSize, which
    // SetMapSize changes before the new board exists.
    core::PuzzleCode code{mColumnCount, core::PictureSource::BuiltIn, 0, *mPuzzleSeed};
    if (Verotile_UserData::mPracticeLevelImageIsFromAsset) {
        // The maximum is taken before the cast because a negative number would wrap: -1 would
        // become 4294967295. FindCodePicture accepts numbers from 1 up, so 0 names no picture.
        code.picture = static_cast<std::uint32_t>(std::max(Verotile_UserData::mPracticeLevelNumber, 0));
    } else {
        // An imported picture is named by the hash of its content and not by its file number, so a
        // code can be matched to the same picture stored under another number.
        code.source = core::PictureSource::Imported;
        code.picture = PlayedPictureHash();
    }
    return core::EncodePuzzleCode(code);
}

// Hashes the picture once and keeps the result with the texture's id, so asking for the code again
// costs nothing until another texture is in play. Callers must make sure that mTextureFromAndroid
// is set, since it is read without a check.
std::uint32_t PracticeController::PlayedPictureHash() const {
    const std::uint64_t id = mTextureFromAndroid->id();
    if (!mPlayedPictureHash || mPlayedPictureHash->first != id)
        mPlayedPictureHash = std::pair{id, PictureHash(*mTextureFromAndroid)};
    return mPlayedPictureHash->second;
}

void PracticeController::WritePuzzleCodeText() {
    engine::GameObject* object = mPuzzleCodeText.get();
    auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    if (label == nullptr) return;
    // Init calls this right after clearing the seed, which shows "-" until DisruptSlowly calls it
    // again with the new one.
    label->text = CurrentPuzzleCode().value_or("-");
}

void PracticeController::OnCopyCodeButtonClicked() {
    // The code is worked out afresh and not read from the label, so the "-" shown between boards
    // can never be copied.
    const std::optional<std::string> code = CurrentPuzzleCode();
    if (!code) return;
    const bool copied = engine::Platform::Current().CopyText(*code);
    engine::Log::Info("puzzle code " + *code + (copied ? " copied" : " not copied"));
    AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey(copied ? "code_copied" : "code_copy_failed"), false);
}

void PracticeController::OnEnterCodeButtonClicked() {
    // The field is emptied on opening, not on closing, so a code that was refused stays there to
    // be corrected while the panel is open.
    if (engine::TextField* field = mCodeField.get()) field->SetText("");
    ShowCodePanel(true);
    StartHashingImported();  // while the code is typed
}

void PracticeController::ShowCodePanel(bool visible) {
    if (engine::GameObject* panel = mCodePanel.get()) panel->SetActive(visible);
    // Without this, hashing that ends after the player cancelled would still start the puzzle from
    // TakeHashedImported.
    if (!visible) mCodeAwaitingHashes.reset();
}

void PracticeController::OnPlayCodeButtonClicked() {
    if (const engine::TextField* field = mCodeField.get()) PlayPuzzleCode(field->text());
}

// Leaves the panel as it is, so the player can go on typing. The log gets the key and the player
// its translation.
void PracticeController::RefuseCode(const std::string& text, const std::string& key) {
    engine::Log::Info("puzzle code \"" + text + "\" refused: " + key);
    AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey(key), false);
}

// Decodes the text and plays it at once if its picture can be looked up now. A built-in picture
// always can. An imported one may first need the hashes of files that are new or changed, and then
// the code is put aside for TakeHashedImported, so that the screen does not stop while pictures
// are decoded.
void PracticeController::PlayPuzzleCode(std::string_view text) {
    const auto decoded = core::DecodePuzzleCode(text);
    if (const auto* error = std::get_if<core::PuzzleCodeError>(&decoded)) {
        RefuseCode(std::string(text), ErrorKey(*error));
        return;
    }
    const core::PuzzleCode& code = std::get<core::PuzzleCode>(decoded);
    if (code.source == core::PictureSource::Imported) {
        StartHashingImported();
        // Set means that a batch is running, either started just now or when the panel was opened.
        // Unset means that every imported file already has a current hash and the search can go
        // ahead.
        if (mImportedHashing) {
            // There is room for one waiting code, so playing another while the batch runs replaces
            // the first.
            mCodeAwaitingHashes = std::pair{std::string(text), code};
            return;
        }
    }
    PlayFoundPuzzle(std::string(text), code);
}

// Gathers the imported files whose hash is unknown or whose stamp has changed and hashes them in
// one job. A second call while a batch runs does nothing, so it can be called freely from both the
// panel opening and the Play button.
void PracticeController::StartHashingImported() {
    if (mImportedHashing) return;
    std::vector<HashedFile> files;
    const int count = GetGalleryImageCount();
    for (int k = 1; k <= count; ++k) {
        HashedFile file{engine::JoinPath(Game::GetLargeImageDir(), std::to_string(k)), {}, 0};
        file.stamp = FileStamp(file.path);
        const auto known = mImportedHashes.find(file.path);
        if (known == mImportedHashes.end() || file.stamp.empty() || known->second.first != file.stamp)
            files.push_back(std::move(file));
    }
    // mImportedHashing stays unset here, which is how PlayPuzzleCode knows that there is nothing
    // to wait for.
    if (files.empty()) return;
    mImportedHashing = std::make_unique<ImportedHashing>();
    // The job owns its file list and has its own copy of the cancel flag's pointer, so it touches
    // no member of the controller. mImportedHashes is filled from its result in
    // TakeHashedImported, once it is done.
    mImportedHashing->job.emplace([files = std::move(files), cancelled = mImportedHashing->cancelled]() mutable {
        for (HashedFile& file : files) {
            // The flag is looked at between files, so a cancelled job still finishes the picture
            // it is decoding.
            if (cancelled->load()) break;
            auto decoded = engine::LoadImageFile(file.path);
            // No hash goes above the mask, so a file that does not load matches no code.
            file.hash = decoded ? PictureHash(**decoded) : core::kPictureHashMask + 1;
        }
        return files;
    });
}

// Update calls this every frame. It returns at once until the batch is done, then stores the
// hashes and plays the code that waited for them, if it was not dropped meanwhile.
void PracticeController::TakeHashedImported() {
    if (!mImportedHashing || !mImportedHashing->job->isDone()) return;
    for (const HashedFile& file : mImportedHashing->job->result())
        mImportedHashes.insert_or_assign(file.path, std::pair{file.stamp, file.hash});
    mImportedHashing.reset();
    if (!mCodeAwaitingHashes) return;
    // The code is taken out of the member and copied first. Playing it restarts the game, and Init
    // then clears mCodeAwaitingHashes through ShowCodePanel(false), which would destroy a text or
    // code still being used by reference.
    const auto [text, code] = *std::exchange(mCodeAwaitingHashes, std::nullopt);
    PlayFoundPuzzle(text, code);
}

void PracticeController::PlayFoundPuzzle(const std::string& text, const core::PuzzleCode& code) {
    // The picture is found before anything changes, so a code without one leaves the running game
    // untouched.
    auto picture = FindCodePicture(code);
    if (const auto* missing = std::get_if<std::string>(&picture)) {
        RefuseCode(text, *missing);
        return;
    }
    UsePuzzle(code, std::get<CodePicture>(std::move(picture)));
    ReStart();
}

// Returns the picture a code names, or the language key of the message saying why there is none.
// The caller decides whether that ends in a toast here or a return to the home scene.
std::variant<PracticeController::CodePicture, std::string> PracticeController::FindCodePicture(
    const core::PuzzleCode& code) {
    if (code.source == core::PictureSource::BuiltIn) {
        Game* game = Game::Instance();
        const int number = static_cast<int>(code.picture);
        if (game != nullptr && game->mLargeImageAssetBundle && number >= 1 && number <= Game::mLevelCount) {
            if (auto sprite = game->mLargeImageAssetBundle->LoadSprite(std::to_string(number)))
                return CodePicture{sprite->texture(), true, number};
        }
        return std::string("code_no_picture");
    }
    const int count = GetGalleryImageCount();
    // Files are tried in number order and the first match wins, so of two copies of the same
    // picture the lower number is used.
    for (int k = 1; k <= count; ++k) {
        const std::string path = engine::JoinPath(Game::GetLargeImageDir(), std::to_string(k));
        std::shared_ptr<engine::Texture> texture;
        const std::string stamp = FileStamp(path);
        auto known = mImportedHashes.find(path);
        // The same test as in StartHashingImported. After a finished batch it normally finds all
        // hashes ready. For the code the program was started with no batch has run, so the files
        // are hashed here, one by one.
        if (known == mImportedHashes.end() || stamp.empty() || known->second.first != stamp) {
            texture = Game::LoadImageFromFile(path);
            // No hash goes above the mask, so a file that does not load matches no code.
            known = mImportedHashes.insert_or_assign(path, std::pair{stamp, texture ? PictureHash(*texture)
                                                                                    : core::kPictureHashMask + 1})
                        .first;
        }
        if (known->second.second != code.picture) continue;
        // Only a hash from the cache comes without a texture. One that was just worked out still
        // has its picture loaded, and it is not read twice.
        if (!texture) texture = Game::LoadImageFromFile(path);
        // A file with the right hash that no longer loads is passed over, and the search goes on
        // to the next.
        if (texture) return CodePicture{texture, false, k};
    }
    return std::string("code_no_own_picture");
}

// Sets everything the next start reads, but starts nothing itself: PlayFoundPuzzle calls ReStart
// afterwards, while TakeStartPuzzleCode lets Start go on. The picture's source and number are
// stored together with the texture, since CurrentPuzzleCode reads both.
void PracticeController::UsePuzzle(const core::PuzzleCode& code, CodePicture picture) {
    // Must be off, because DisruptSlowly prefers the self-test's seed to the one from the code.
    mIsTesting = false;
    Verotile_UserData::SetPracticeImageSourceAndLevelNumber(picture.fromAsset, picture.number);
    // With a texture in place Init does not load the stored picture.
    mTextureFromAndroid = std::move(picture.texture);
    mMapSize = code.size;
    Verotile_UserData::SetPracticeMapSize(code.size);
    mNextPuzzleSeed = code.seed;
    // A typed code is not a daily puzzle, so a number left from before must not mark it as one.
    mNextDailyNumber.reset();
}

// Returns true when Start may go on, with or without a start code, and false when the home scene
// has been asked for instead.
bool PracticeController::TakeStartPuzzleCode() {
    if (!shell::gStartPuzzleCode) return true;
    // Copied and cleared at once, whether or not the picture is found, so that coming back to this
    // scene does not play the same code again.
    const shell::StartPuzzleCode start = *shell::gStartPuzzleCode;
    shell::gStartPuzzleCode.reset();
    auto picture = FindCodePicture(start.code);
    if (auto* found = std::get_if<CodePicture>(&picture)) {
        engine::Log::Info("playing puzzle code " + start.text);
        UsePuzzle(start.code, std::move(*found));
        // Has to come after UsePuzzle, which clears the daily number.
        mNextDailyNumber = start.dailyNumber;
        return true;
    }
    const std::string& missing = std::get<std::string>(picture);
    const std::string reason = "--code " + start.text + ": " +
                               (start.code.source == core::PictureSource::BuiltIn
                                    ? "the game has no picture " + std::to_string(start.code.picture)
                                    : std::string("none of the imported pictures is the one it names"));
    engine::Log::Error(reason);
    AndroidTool::ToastUserMessage(LanguageManager::GetStringByKey(missing), true);
    // Keeps the reason beyond this scene, which is about to be replaced by the home scene.
    shell::gStartPuzzleCodeRefused = reason;
    world().LoadScene(GameConstValue::SceneNameHome);
    return false;
}
