// JPEG through libjpeg: it scales by up to eight while decoding, the rest is shrunk row
// by row; data that ends before the picture does is refused rather than shown grey.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>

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

// Coefficient buffers of a progressive picture above this are refused, not allocated.
constexpr long kMaxDecoderMemory = 256L * 1024L * 1024L;

// Nothing here needs a destructor: libjpeg leaves a failed read by a long jump.
struct JpegRead {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    char error[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* read = reinterpret_cast<JpegRead*>(info);
    info->err->format_message(info, read->error);
    std::longjmp(read->failed, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace lines
    const int code = info->err->msg_code;
    // Missing picture data is decoded as grey with only a warning: a cut-off or forged file.
    if (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF) OnError(info);
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    Log::Debug(std::string("JPEG decoder: ") + message);
}

// The header, the output colours and the scale. False after an error.
bool Start(JpegRead& read, std::span<const std::uint8_t> bytes, int maxSide) {
    if (setjmp(read.failed) != 0) return false;
    jpeg_create_decompress(&read.info);
    read.info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&read.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&read.info, TRUE);
    const bool inks = read.info.jpeg_color_space == JCS_CMYK || read.info.jpeg_color_space == JCS_YCCK;
    read.info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    // The largest eighth of the size that fits.
    const auto side = static_cast<long long>(std::max(read.info.image_width, read.info.image_height));
    read.info.scale_denom = 8;
    read.info.scale_num = 8;
    while (read.info.scale_num > 1 && (side * read.info.scale_num + 7) / 8 > static_cast<long long>(maxSide))
        --read.info.scale_num;
    jpeg_start_decompress(&read.info);
    return true;
}

// Up to `count` more scanlines, inks turned into RGB, into `shrink`; `done` once the last
// is in. False after an error.
bool ReadRows(JpegRead& read, int count, std::uint8_t* row, std::uint8_t* rgb, RowShrink& shrink, bool& done) {
    if (setjmp(read.failed) != 0) return false;
    const bool inks = read.info.out_color_space == JCS_CMYK;
    for (int n = 0; n < count && read.info.output_scanline < read.info.output_height; ++n) {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&read.info, rows, 1);
        if (inks) {
            // Inverted inks, as the files that carry them store them.
            for (JDIMENSION x = 0; x < read.info.output_width; ++x) {
                const std::uint8_t* ink = row + x * 4;
                for (int c = 0; c < 3; ++c) rgb[x * 3 + c] = static_cast<std::uint8_t>(ink[c] * ink[3] / 255);
            }
        }
        shrink.AddRow(inks ? rgb : row);
    }
    done = read.info.output_scanline >= read.info.output_height;
    if (done) jpeg_finish_decompress(&read.info);
    return true;
}

class JpegDecoding : public ImageDecoding {
public:
    JpegDecoding() {
        read_.info.err = jpeg_std_error(&read_.errors);
        read_.errors.error_exit = OnError;
        read_.errors.emit_message = OnMessage;
    }
    ~JpegDecoding() override { jpeg_destroy_decompress(&read_.info); }
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    Status Begin(std::span<const std::uint8_t> bytes, int maxSide) {
        if (!Start(read_, bytes, maxSide)) return Failed();
        const int width = static_cast<int>(read_.info.output_width);
        const int height = static_cast<int>(read_.info.output_height);
        row_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(read_.info.output_components));
        rgb_.resize(read_.info.out_color_space == JCS_CMYK ? static_cast<std::size_t>(width) * 3u : 0u);
        shrink_.emplace(width, height, TextureFormat::RGB24, ShrinkFactor(width, height, maxSide));
        return {};
    }

    Result<bool> Advance(int rows) override {
        bool done = false;
        if (!ReadRows(read_, rows, row_.data(), rgb_.data(), *shrink_, done)) return Failed();
        return done;
    }

    float Progress() const override {
        return read_.info.output_height == 0
                   ? 0.0f
                   : static_cast<float>(read_.info.output_scanline) / static_cast<float>(read_.info.output_height);
    }

    std::shared_ptr<Texture> Take() override { return shrink_->Finish(); }

private:
    Error Failed() const { return Error{std::string("cannot decode the picture: ") + read_.error}; }

    JpegRead read_;
    std::vector<std::uint8_t> row_;
    std::vector<std::uint8_t> rgb_;
    std::optional<RowShrink> shrink_;
};

}  // namespace

Result<std::unique_ptr<ImageDecoding>> StartJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
    auto decoding = std::make_unique<JpegDecoding>();
    if (Status started = decoding->Begin(bytes, maxSide); !started) return Error{started.error()};
    return std::unique_ptr<ImageDecoding>(std::move(decoding));
}

}  // namespace engine::decoders
