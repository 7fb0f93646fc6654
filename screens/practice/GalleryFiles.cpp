/*
 * Imports a picked picture as a square JPEG and a thumbnail, in steps small enough to run between
 * frames. A stage variable drives the work from reading through decoding, scaling, thumbnail,
 * encoding and writing to decoding the result again; each step advances one stage a little or
 * moves on to the next, and a failure jumps to the end. The same import runs in three ways: in one
 * loop, on a worker thread, or in timed slices. The result and the picture are to be read only
 * after a step has returned true.
 */
#include "screens/practice/GalleryFiles.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/gfx/TextureScale.h"
#include "engine/io/AtomicFile.h"
#include "shell/GalleryPictures.h"

namespace gallery {
namespace {

// Rows a step decodes or encodes: a few milliseconds on a slow phone's browser.
constexpr int kRowsPerStep = 16;

// The share of the whole each stage ends at, roughly as long as each takes.
float EndOf(int stage) {
    // One entry for each Stage in the enum's order, Done included; a new stage needs its own entry
    // at the same place. The values never fall, so the progress does not run backwards even when
    // Scale is skipped.
    static constexpr float kEnds[] = {0.05f, 0.45f, 0.55f, 0.6f, 0.85f, 0.9f, 1.0f, 1.0f};
    return kEnds[stage];
}

}  // namespace

PictureImport::PictureImport(std::string picked, std::string large, std::string small, int smallestSide)
    : picked_(std::move(picked)), large_(std::move(large)), small_(std::move(small)), smallestSide_(smallestSide) {}

// Moving to Done makes every later step a no-op that returns true. What was already written is not
// removed here; the stages do that before they call this.
void PictureImport::Fail(Stored::Failure failure, std::string error) {
    stored_ = {failure, std::move(error)};
    stage_ = Stage::Done;
}

bool PictureImport::Step() {
    // The import says how it went itself, in its own words.
    const engine::UntoldWrites untold;
    switch (stage_) {
        case Stage::Read: Read(); break;
        case Stage::Decode: Decode(); break;
        case Stage::Scale: Scale(); break;
        case Stage::Thumbnail: Thumbnail(); break;
        case Stage::Encode: Encode(); break;
        case Stage::Write: Write(); break;
        case Stage::ReadBack: ReadBack(); break;
        case Stage::Done: break;
    }
    return stage_ == Stage::Done;
}

// Goes from the end of the stage before to the end of this one by the share done within it. Half
// way through Encode that is 0.6 + (0.85 - 0.6) * 0.5 = 0.725. Stages done in one step stay at
// their start.
float PictureImport::Progress() const {
    const int stage = static_cast<int>(stage_);
    const float start = stage == 0 ? 0.0f : EndOf(stage - 1);
    float within = 0.0f;
    if (stage_ == Stage::Decode || stage_ == Stage::ReadBack) within = decoding_ ? decoding_->Progress() : 0.0f;
    if (stage_ == Stage::Scale) within = static_cast<float>(scaledRows_) / static_cast<float>(kStoredSide);
    if (stage_ == Stage::Encode) within = encoding_ ? encoding_->Progress() : 0.0f;
    return start + (EndOf(stage) - start) * within;
}

void PictureImport::Read() {
    // Both targets are checked before the picked file is read, so a bad path ends the import with
    // nothing written.
    for (const std::string& file : {large_, small_}) {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (!shell::IsInsideDataFolder(folder)) {
            return Fail(Stored::Failure::CannotWrite, folder + " leads out of the data folder");
        }
    }
    if (const engine::FileRead read = engine::ReadWholeFile(picked_, bytes_); !read) {
        return Fail(Stored::Failure::NotAPicture, "cannot read " + picked_ + ": " + read.error);
    }
    const engine::Result<engine::ImageSize> size = engine::ProbeImage(bytes_);
    // The shorter side counts, because it becomes the side of the square. If the size cannot be
    // probed, the check is passed over and starting the decoder decides.
    if (size && std::min(size->width, size->height) < smallestSide_) {
        return Fail(Stored::Failure::NotAPicture, picked_ + " is " + std::to_string(size->width) + " x " +
                                                      std::to_string(size->height) +
                                                      " pixels, too small to cut into blocks");
    }
    auto decoding = engine::StartDecoding(bytes_);
    if (!decoding) return Fail(Stored::Failure::NotAPicture, picked_ + ": " + decoding.error());
    decoding_ = std::move(*decoding);
    stage_ = Stage::Decode;
}

void PictureImport::Decode() {
    const engine::Result<bool> done = decoding_->Advance(kRowsPerStep);
    if (!done) return Fail(Stored::Failure::NotAPicture, picked_ + ": " + done.error());
    if (!*done) return;
    const std::shared_ptr<engine::Texture> decoded = decoding_->Take();
    decoding_.reset();
    bytes_ = {};
    std::shared_ptr<engine::Texture> square = shell::CentredSquare(*decoded);
    if (!square) return Fail(Stored::Failure::NotAPicture, picked_ + ": cannot cut its centred square");
    // The scaling target is RGB24, so the square is brought to the same format first.
    if (square->format() != engine::TextureFormat::RGB24) square = square->ConvertedTo(engine::TextureFormat::RGB24);
    square_ = std::move(square);
    // Smaller pictures are never enlarged: a 1200 square is stored as 1200, and one of exactly
    // 1536 skips scaling too.
    if (square_->width() <= kStoredSide) {
        stage_ = Stage::Thumbnail;
        return;
    }
    scaled_ = std::make_shared<engine::Texture>(kStoredSide, kStoredSide, engine::TextureFormat::RGB24);
    stage_ = Stage::Scale;
}

void PictureImport::Scale() {
    // 1536 rows in bands of 16 take 96 steps and end exactly on the last row. kStoredSide has to
    // stay a multiple of kRowsPerStep, or the last band would be asked for rows past the picture.
    engine::ScaleTextureRows(*square_, *scaled_, scaledRows_, scaledRows_ + kRowsPerStep);
    scaledRows_ += kRowsPerStep;
    if (scaledRows_ < kStoredSide) return;
    scaled_->Apply();
    // Later stages read only square_, so the smaller picture takes its place and this object's
    // hold on the larger one ends.
    square_ = std::move(scaled_);
    stage_ = Stage::Thumbnail;
}

void PictureImport::Thumbnail() {
    // The thumbnail first: alone it shows nothing, and the next listing drops it. The
    // picture counts once its own file is in place, each written whole or not at all.
    if (engine::Status thumbnail = shell::WriteThumbnail(*square_, small_); !thumbnail) {
        return Fail(Stored::Failure::CannotWrite, thumbnail.error());
    }
    // The encoder works from the square over many steps, so square_ stays until encoding_ is gone.
    encoding_ = std::make_unique<engine::JpegEncoding>(*square_, kStoredQuality);
    stage_ = Stage::Encode;
}

void PictureImport::Encode() {
    const engine::Result<bool> done = encoding_->Advance(kRowsPerStep);
    if (done && !*done) return;
    if (done) bytes_ = encoding_->Take();
    encoding_.reset();
    square_.reset();
    // An empty result counts as a failure too. The thumbnail is already on disk and is removed,
    // and if that fails as well, its error is added to the first.
    if (!done || bytes_.empty()) {
        const engine::Status removed = engine::RemoveFile(small_);
        const std::string error = done ? std::string("cannot encode JPEG") : done.error();
        return Fail(Stored::Failure::CannotWrite, removed ? error : error + "; " + removed.error());
    }
    stage_ = Stage::Write;
}

void PictureImport::Write() {
    if (engine::Status saved = engine::WriteFileAtomically(large_, bytes_); !saved) {
        const engine::Status removed = engine::RemoveFile(small_);
        return Fail(Stored::Failure::CannotWrite, removed ? saved.error() : saved.error() + "; " + removed.error());
    }
    auto decoding = engine::StartDecoding(bytes_);
    // The file is in place by now, so a failure here does not undo the import: it ends as stored,
    // with no picture to take.
    if (!decoding) {
        stage_ = Stage::Done;
        return;
    }
    decoding_ = std::move(*decoding);
    stage_ = Stage::ReadBack;
}

void PictureImport::ReadBack() {
    // What the game reads from the file next time: a puzzle code hashes the picture played.
    const engine::Result<bool> done = decoding_->Advance(kRowsPerStep);
    if (done && !*done) return;
    // JPEG is lossy, so these pixels can differ from the square that was encoded. On a decoding
    // error the picture stays null while the import still counts as stored.
    if (done) picture_ = decoding_->Take();
    decoding_.reset();
    bytes_ = {};
    stage_ = Stage::Done;
}

Stored StorePicture(const std::string& picked, const std::string& large, const std::string& small) {
    PictureImport import(picked, large, small);
    while (!import.Step()) {
    }
    return import.stored();
}

ImportOffFrame::ImportOffFrame(const std::string& picked, const std::string& large, const std::string& small,
                               int smallestSide, bool inSlices) {
    if (engine::kHasWorkerThreads && !inSlices) {
        // The job gets copies of the paths and a share of the progress value, so it uses nothing
        // of this object while it runs. Exactly one of job_ and slices_ is set here, and the other
        // methods choose by that.
        job_.emplace([picked, large, small, smallestSide, progress = progress_] {
            PictureImport import(picked, large, small, smallestSide);
            while (!import.Step()) progress->store(import.Progress());
            return Ended{import.stored(), import.TakePicture()};
        });
    } else {
        slices_.emplace(picked, large, small, smallestSide);
    }
}

bool ImportOffFrame::Step() {
    if (job_) return job_->isDone();
    // Steps until a third of a frame is gone, however fast the device: the choose panel
    // covers the board while a picture comes in, so the frame has little else to do.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(6);
    // The clock is read after a step, so each call does at least one, however long it takes. With
    // steps of 4 ms a call does two: 4 is under the 6, 8 is not.
    while (!slices_->Step())
        if (std::chrono::steady_clock::now() >= end) return false;
    return true;
}

float ImportOffFrame::Progress() const {
    if (slices_) return slices_->Progress();
    return progress_->load();
}

const Stored& ImportOffFrame::stored() const {
    return job_ ? job_->result().stored : slices_->stored();
}

std::shared_ptr<engine::Texture> ImportOffFrame::TakePicture() {
    // Moves the picture out, so a second call returns null.
    return job_ ? std::move(job_->result().picture) : slices_->TakePicture();
}

}  // namespace gallery
