// PNG through libpng's row interface: rows are shrunk as they arrive, so a large picture
// is never held at full size (an interlaced one is, for as long as it decodes), and
// libpng's complaints go to the log rather than to stderr.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/ImageDecoders.h"
#include "engine/gfx/RowShrink.h"
#include "engine/io/Log.h"

namespace engine::decoders {
namespace {

// What libpng's callbacks share. Nothing here needs a destructor: libpng leaves a failed
// read by a long jump.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    char error[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::strncpy(read->error, message, sizeof read->error - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
    Log::Debug(std::string("PNG decoder: ") + message);
}

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->size - read->at < count) png_error(png, "the file ends before the picture does");
    std::memcpy(into, read->bytes + read->at, count);
    read->at += count;
}

// The header, and the transforms to 8-bit RGB or RGBA. False after an error.
bool ReadHeader(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png)) != 0) return false;
    png_read_info(read.png, read.info);
    png_set_expand(read.png);  // palette to RGB, small greys to 8 bits, transparency to alpha
    png_set_scale_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    return true;
}

// Up to `count` more rows into `rows` (one row reused, or the whole picture when
// interlaced, whose passes fill the same rows again), each finished row handed to
// `shrink`; `next` counts the rows read over all passes. False after an error.
bool ReadRows(PngRead& read, int count, std::vector<std::uint8_t>& rows, std::size_t rowBytes, int passes,
              RowShrink& shrink, long long& next) {
    if (setjmp(png_jmpbuf(read.png)) != 0) return false;
    const auto height = static_cast<long long>(png_get_image_height(read.png, read.info));
    const long long total = height * passes;
    for (int n = 0; n < count && next < total; ++n, ++next) {
        const long long y = next % height;
        if (passes == 1) {
            png_read_row(read.png, rows.data(), nullptr);
            shrink.AddRow(rows.data());
            continue;
        }
        png_read_row(read.png, rows.data() + static_cast<std::size_t>(y) * rowBytes, nullptr);
        if (next + 1 == total) {
            for (long long row = 0; row < height; ++row) shrink.AddRow(rows.data() + static_cast<std::size_t>(row) * rowBytes);
        }
    }
    return true;
}

class PngDecoding : public ImageDecoding {
public:
    PngDecoding() = default;
    ~PngDecoding() override {
        if (read_.png != nullptr) png_destroy_read_struct(&read_.png, read_.info != nullptr ? &read_.info : nullptr, nullptr);
    }
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    Status Begin(std::span<const std::uint8_t> bytes, int maxSide) {
        read_.bytes = bytes.data();
        read_.size = bytes.size();
        read_.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read_, OnError, OnWarning);
        if (read_.png == nullptr) return Error{"cannot decode the picture: out of memory"};
        read_.info = png_create_info_struct(read_.png);
        if (read_.info == nullptr) return Error{"cannot decode the picture: out of memory"};
        png_set_read_fn(read_.png, &read_, ReadBytes);
        if (!ReadHeader(read_)) return Failed();

        const int width = static_cast<int>(png_get_image_width(read_.png, read_.info));
        height_ = static_cast<int>(png_get_image_height(read_.png, read_.info));
        const int channels = png_get_channels(read_.png, read_.info);
        if (channels != 3 && channels != 4)
            return Error{"cannot decode the picture: " + std::to_string(channels) + " channels"};
        const bool interlaced = png_get_interlace_type(read_.png, read_.info) != PNG_INTERLACE_NONE;
        passes_ = interlaced ? 7 : 1;
        rowBytes_ = png_get_rowbytes(read_.png, read_.info);
        rows_.resize(rowBytes_ * (interlaced ? static_cast<std::size_t>(height_) : 1u));
        shrink_.emplace(width, height_, channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                        ShrinkFactor(width, height_, maxSide));
        return {};
    }

    Result<bool> Advance(int rows) override {
        if (!ReadRows(read_, rows, rows_, rowBytes_, passes_, *shrink_, next_)) return Failed();
        return next_ >= Total();
    }

    float Progress() const override {
        return Total() == 0 ? 0.0f : static_cast<float>(next_) / static_cast<float>(Total());
    }

    std::shared_ptr<Texture> Take() override { return shrink_->Finish(); }

private:
    long long Total() const { return static_cast<long long>(height_) * passes_; }
    Error Failed() const { return Error{std::string("cannot decode the picture: ") + read_.error}; }

    PngRead read_;
    int height_ = 0;
    int passes_ = 1;
    std::size_t rowBytes_ = 0;
    long long next_ = 0;
    std::vector<std::uint8_t> rows_;
    std::optional<RowShrink> shrink_;
};

}  // namespace

Result<std::unique_ptr<ImageDecoding>> StartPng(std::span<const std::uint8_t> bytes, int maxSide) {
    auto decoding = std::make_unique<PngDecoding>();
    if (Status started = decoding->Begin(bytes, maxSide); !started) return Error{started.error()};
    return std::unique_ptr<ImageDecoding>(std::move(decoding));
}

}  // namespace engine::decoders
