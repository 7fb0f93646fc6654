/*
 * Encodes an animation with libwebp's animation encoder, pulling frames one by one from a
 * callback. Each frame is drawn into one reused buffer, imported into a fresh picture and added at
 * its start time; the encoder then assembles the file, which is copied into a vector. Any failing
 * step returns an error, and the wrappers free what was allocated.
 */
#include "engine/gfx/AnimatedWebP.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct EncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Ties the picture's memory to a scope, so the early returns in the frame loop free it as well.
// Copying is barred because two copies would free the same memory.
struct Picture {
    WebPPicture picture{};
    Picture() { WebPPictureInit(&picture); }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

}  // namespace

bool CanEncodeAnimatedWebP() { return true; }

Result<std::vector<std::uint8_t>> EncodeAnimatedWebP(int width, int height, int count, float quality,
                                                     const AnimationFrameSource& frame,
                                                     const std::function<void(int done)>& progress) {
    if (width < 1 || height < 1 || count < 1) return Error{"an animation needs a size and a frame"};
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return Error{"libwebp does not match its headers"};
    // Each frame changes one line of the last, so key frames are kept rare.
    options.kmin = 40;
    options.kmax = 80;
    const std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(WebPAnimEncoderNew(width, height, &options));
    if (!encoder) return Error{"the WebP encoder cannot start"};
    WebPConfig config;
    // Fills in the defaults, so it must run before quality and method are set.
    if (!WebPConfigInit(&config)) return Error{"libwebp does not match its headers"};
    config.quality = quality;
    config.method = 3;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    int timestamp = 0;
    for (int k = 0; k < count; ++k) {
        // The buffer still holds the previous frame here, so the callback must overwrite every
        // pixel it wants changed.
        const int duration = frame(k, rgba);
        Picture picture;
        picture.picture.width = width;
        picture.picture.height = height;
        // Must be set before the import, which then stores the pixels as ARGB rather than YUV.
        picture.picture.use_argb = 1;
        if (!WebPPictureImportRGBA(&picture.picture, rgba.data(), width * 4)) return Error{"out of memory for a frame"};
        if (!WebPAnimEncoderAdd(encoder.get(), &picture.picture, timestamp, &config)) {
            return Error{"frame " + std::to_string(k) + ": " + WebPAnimEncoderGetError(encoder.get())};
        }
        // At least 1 ms, so that start times keep rising: durations 40, 0 and 100 start frames at
        // 0, 40 and 41, and the animation ends at 141.
        timestamp += std::max(1, duration);
        if (progress) progress(k + 1);
    }
    // An added frame carries only its start time; this empty one marks where the last frame ends.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) {
        return Error{std::string("the last frame: ") + WebPAnimEncoderGetError(encoder.get())};
    }
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder.get(), &data)) {
        return Error{std::string("assembling: ") + WebPAnimEncoderGetError(encoder.get())};
    }
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    // Frees the library's buffer, so the copy above has to come first.
    WebPDataClear(&data);
    return bytes;
}

}  // namespace engine
