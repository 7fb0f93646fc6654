// JPEG through libjpeg, into memory, a band of rows at a time.
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"

namespace engine {
namespace {

// Nothing here needs a destructor: libjpeg leaves a failed write by a long jump.
struct JpegWrite {
    // This has to stay the first member: OnError is handed a pointer to the libjpeg struct and
    // casts it to JpegWrite, which works only while both share an address.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    char error[JMSG_LENGTH_MAX] = {};
    unsigned char* out = nullptr;  // libjpeg's buffer, grown as it needs
    unsigned long outSize = 0;
};

// Replaces libjpeg's default handler, which would end the process. The text is saved before the
// jump, which lands in whichever of Start or WriteRows is running.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* write = reinterpret_cast<JpegWrite*>(info);
    info->err->format_message(info, write->error);
    std::longjmp(write->failed, 1);
}

// Warnings and trace lines are dropped; only errors reach the caller.
void OnMessage(j_common_ptr, int) {}

bool Start(JpegWrite& write, int width, int height, int quality) {
    if (setjmp(write.failed) != 0) return false;
    jpeg_create_compress(&write.info);
    jpeg_mem_dest(&write.info, &write.out, &write.outSize);
    write.info.image_width = static_cast<JDIMENSION>(width);
    write.info.image_height = static_cast<JDIMENSION>(height);
    write.info.input_components = 3;
    write.info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so the input fields are set first; quality and
    // optimize_coding come after, because this call would overwrite them.
    jpeg_set_defaults(&write.info);
    jpeg_set_quality(&write.info, quality, TRUE);
    // Optimised tables: a tenth smaller for the same picture, at little cost.
    write.info.optimize_coding = TRUE;
    jpeg_start_compress(&write.info, TRUE);
    return true;
}

// Up to `count` more rows of the bottom-up texture; `done` once the last is in.
bool WriteRows(JpegWrite& write, const Texture& picture, int count, bool& done) {
    // Set again on each call, since a jump into a function that has already returned, such as
    // Start, is undefined.
    if (setjmp(write.failed) != 0) return false;
    const std::size_t stride = static_cast<std::size_t>(picture.width()) * 3u;
    for (int n = 0; n < count && write.info.next_scanline < write.info.image_height; ++n) {
        // JPEG runs top-down: with a height of 4, scanline 0 reads texture row 3 and scanline 3
        // reads row 0.
        const std::size_t textureRow = picture.height() - 1 - write.info.next_scanline;
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(picture.data().data() + textureRow * stride)};
        jpeg_write_scanlines(&write.info, rows, 1);
    }
    done = write.info.next_scanline >= write.info.image_height;
    // Optimised tables need the whole picture first, so the compressed data is written here,
    // making the last band the slow one.
    if (done) jpeg_finish_compress(&write.info);
    return true;
}

}  // namespace

struct JpegEncoding::State {
    // Held by reference, so the texture has to outlive the encoding and keep its pixels until the
    // last row is in.
    const Texture& picture;
    JpegWrite write;
    bool started = false;
    bool done = false;
};

JpegEncoding::JpegEncoding(const Texture& picture, int quality) : state_(new State{picture, {}, false, false}) {
    JpegWrite& write = state_->write;
    write.info.err = jpeg_std_error(&write.errors);
    write.errors.error_exit = OnError;
    write.errors.emit_message = OnMessage;
    // Start declares three components and WriteRows steps three bytes a pixel, so RGBA rows would
    // be misread. With `started` left false, the first Advance reports this text.
    if (picture.format() != TextureFormat::RGB24 || picture.width() < 1 || picture.height() < 1) {
        std::snprintf(write.error, sizeof write.error, "only a non-empty RGB picture is stored as JPEG");
        return;
    }
    state_->started = Start(write, picture.width(), picture.height(), quality);
}

JpegEncoding::~JpegEncoding() {
    jpeg_destroy_compress(&state_->write.info);
    std::free(state_->write.out);
}

// A failure sticks: clearing `started` keeps later calls away from libjpeg and repeats the same
// message. Call until it returns true, then Take.
Result<bool> JpegEncoding::Advance(int rows) {
    State& state = *state_;
    if (!state.started || !WriteRows(state.write, state.picture, rows, state.done)) {
        state.started = false;
        return Error{std::string("cannot encode JPEG: ") + state.write.error};
    }
    return state.done;
}

float JpegEncoding::Progress() const {
    const auto& info = state_->write.info;
    return info.image_height == 0 ? 0.0f : static_cast<float>(info.next_scanline) / static_cast<float>(info.image_height);
}

// Buffer and size are final only after jpeg_finish_compress, hence the empty result before `done`.
// The bytes are copied, so they outlive the encoding.
std::vector<std::uint8_t> JpegEncoding::Take() {
    const JpegWrite& write = state_->write;
    if (!state_->done || write.out == nullptr) return {};
    return std::vector<std::uint8_t>(write.out, write.out + write.outSize);
}

std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality) {
    JpegEncoding encoding(texture, quality);
    const Result<bool> done = encoding.Advance(texture.height());
    return done && *done ? encoding.Take() : std::vector<std::uint8_t>{};
}

}  // namespace engine
