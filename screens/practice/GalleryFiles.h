#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/tasks/BackgroundJob.h"

namespace gallery {

// The stored picture's side: the largest board a supported screen shows is about 1370
// pixels (an upright 2048 x 2732 tablet; a 1440-pixel-wide phone shows 1200), and the
// square of a 4:3 photo decoded within the decoder's bound (2048 a side) is 1536 at most.
inline constexpr int kStoredSide = 1536;
// Photos at this quality keep their look at a fifth of a PNG's size.
inline constexpr int kStoredQuality = 90;

struct Stored {
    enum class Failure { None, NotAPicture, CannotWrite };
    Failure failure = Failure::None;
    std::string error;  // for the log
    explicit operator bool() const { return failure == Failure::None; }
};

// Stores a picked picture as the game's own files, a step at a time so that the steps can
// run between frames: `large` its centred square as JPEG (the board cuts square blocks),
// at most kStoredSide a side, `small` its thumbnail. The picked file is only read, never
// moved, changed or removed. A stop at any point leaves both new files or neither picture
// file; a file that does not decode leaves nothing. Pictures with a side under
// `smallestSide` are refused as no picture.
class PictureImport {
public:
    PictureImport(std::string picked, std::string large, std::string small, int smallestSide = 1);

    // The next step (a band of rows, or a file); true once the import has ended, stored or not.
    bool Step();
    // How far it has come, 0 to 1.
    float Progress() const;
    const Stored& stored() const { return stored_; }
    // Once ended and stored: the picture as the game reads the stored file, RGB24.
    std::shared_ptr<engine::Texture> TakePicture() { return std::move(picture_); }

private:
    enum class Stage { Read, Decode, Scale, Thumbnail, Encode, Write, ReadBack, Done };
    void Fail(Stored::Failure failure, std::string error);
    void Read();
    void Decode();
    void Scale();
    void Thumbnail();
    void Encode();
    void Write();
    void ReadBack();

    std::string picked_;
    std::string large_;
    std::string small_;
    int smallestSide_;
    Stage stage_ = Stage::Read;
    Stored stored_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<engine::ImageDecoding> decoding_;
    std::shared_ptr<engine::Texture> square_;
    std::shared_ptr<engine::Texture> scaled_;  // the square at the stored side, row by row
    int scaledRows_ = 0;
    std::unique_ptr<engine::JpegEncoding> encoding_;
    std::shared_ptr<engine::Texture> picture_;
};

// The whole import at once; see PictureImport.
Stored StorePicture(const std::string& picked, const std::string& large, const std::string& small);

// An import beside the frames: on a worker thread that no frame waits for, or in slices
// between frames where there are no threads (or `inSlices` asks for them).
class ImportOffFrame {
public:
    ImportOffFrame(const std::string& picked, const std::string& large, const std::string& small, int smallestSide,
                   bool inSlices);
    // This frame's share; true once the import has ended.
    bool Step();
    float Progress() const;
    // Once ended.
    const Stored& stored() const;
    std::shared_ptr<engine::Texture> TakePicture();

private:
    struct Ended {
        Stored stored;
        std::shared_ptr<engine::Texture> picture;
    };
    std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0.0f);
    std::optional<engine::BackgroundJob<Ended>> job_;
    std::optional<PictureImport> slices_;
};

}  // namespace gallery
