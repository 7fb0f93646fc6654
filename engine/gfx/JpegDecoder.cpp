// JPEG through libjpeg: it scales by up to eight while decoding, the rest is shrunk row
// by row; data that ends before the picture does is refused rather than shown grey.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>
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

// Every scanline, inks turned into RGB, into `shrink`.
bool ReadRows(JpegRead& read, std::uint8_t* row, std::uint8_t* rgb, RowShrink& shrink) {
    if (setjmp(read.failed) != 0) return false;
    const bool inks = read.info.out_color_space == JCS_CMYK;
    while (read.info.output_scanline < read.info.output_height) {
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
    jpeg_finish_decompress(&read.info);
    return true;
}

}  // namespace

Result<std::shared_ptr<Texture>> DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
    JpegRead read;
    read.info.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = OnError;
    read.errors.emit_message = OnMessage;
    struct Finish {
        jpeg_decompress_struct& info;
        ~Finish() { jpeg_destroy_decompress(&info); }
    } finish{read.info};
    const auto failed = [&] { return Error{std::string("cannot decode the picture: ") + read.error}; };
    if (!Start(read, bytes, maxSide)) return failed();

    const int width = static_cast<int>(read.info.output_width);
    const int height = static_cast<int>(read.info.output_height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(read.info.output_components));
    std::vector<std::uint8_t> rgb(read.info.out_color_space == JCS_CMYK ? static_cast<std::size_t>(width) * 3u : 0u);
    RowShrink shrink(width, height, TextureFormat::RGB24, ShrinkFactor(width, height, maxSide));
    if (!ReadRows(read, row.data(), rgb.data(), shrink)) return failed();
    return shrink.Finish();
}

}  // namespace engine::decoders
