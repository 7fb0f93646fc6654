// PNG through libpng's row interface: rows are shrunk as they arrive, so a large picture
// is never held at full size (an interlaced one is, for as long as it decodes), and
// libpng's complaints go to the log rather than to stderr.
#include <png.h>

#include <csetjmp>
#include <cstring>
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

// Every row into `rows` (one row reused, or the whole picture when interlaced, whose
// passes fill the same rows again), each finished row handed to `shrink`.
bool ReadRows(PngRead& read, std::uint8_t* rows, std::size_t rowBytes, bool whole, RowShrink& shrink) {
    if (setjmp(png_jmpbuf(read.png)) != 0) return false;
    const auto height = png_get_image_height(read.png, read.info);
    if (whole) {
        const int passes = png_set_interlace_handling(read.png);
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(read.png, rows + y * rowBytes, nullptr);
        }
        for (png_uint_32 y = 0; y < height; ++y) shrink.AddRow(rows + y * rowBytes);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(read.png, rows, nullptr);
            shrink.AddRow(rows);
        }
    }
    return true;
}

}  // namespace

Result<std::shared_ptr<Texture>> DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    PngRead read;
    read.bytes = bytes.data();
    read.size = bytes.size();
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
    if (read.png == nullptr) return Error{"cannot decode the picture: out of memory"};
    read.info = png_create_info_struct(read.png);
    struct Finish {
        PngRead& read;
        ~Finish() { png_destroy_read_struct(&read.png, read.info != nullptr ? &read.info : nullptr, nullptr); }
    } finish{read};
    if (read.info == nullptr) return Error{"cannot decode the picture: out of memory"};
    png_set_read_fn(read.png, &read, ReadBytes);
    const auto failed = [&] { return Error{std::string("cannot decode the picture: ") + read.error}; };
    if (!ReadHeader(read)) return failed();

    const int width = static_cast<int>(png_get_image_width(read.png, read.info));
    const int height = static_cast<int>(png_get_image_height(read.png, read.info));
    const int channels = png_get_channels(read.png, read.info);
    if (channels != 3 && channels != 4) return Error{"cannot decode the picture: " + std::to_string(channels) + " channels"};
    const bool interlaced = png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE;
    const std::size_t rowBytes = png_get_rowbytes(read.png, read.info);
    std::vector<std::uint8_t> rows(rowBytes * (interlaced ? static_cast<std::size_t>(height) : 1u));
    RowShrink shrink(width, height, channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                     ShrinkFactor(width, height, maxSide));
    if (!ReadRows(read, rows.data(), rowBytes, interlaced, shrink)) return failed();
    return shrink.Finish();
}

}  // namespace engine::decoders
