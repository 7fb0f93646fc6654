/*
 * Checks, decodes and writes pictures held in memory or in files. Both decoding routes first pass
 * ProbeImage, which reads the size from the header and applies the limits, and then hand the bytes
 * to the PNG or JPEG decoder. Encoding goes the other way: the texture is copied into an SDL
 * surface, and SDL_image writes that as PNG into a byte vector.
 */
#include "engine/gfx/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/gfx/ImageDecoders.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0;
}

// Reads the size from the header, so an oversized picture is refused before any allocation.
Result<ImageSize> ProbeSize(std::span<const std::uint8_t> bytes) {
    // A PNG starts with 8 signature bytes, then the IHDR chunk: 4 bytes of length, the tag at 12,
    // the width at 16 and the height at 20.
    if (bytes.size() >= 24 && IsPng(bytes) && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        // Capped so the cast to int stays positive: 0xFFFFFFFF becomes 1073741824, which
        // ProbeImage then refuses as too large.
        return ImageSize{static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes.data() + 16, 4), 1u << 30)),
                           static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes.data() + 20, 4), 1u << 30))};
    }
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        // Walks the JPEG segments, starting behind the two-byte start marker, until one of them is
        // a frame header.
        std::size_t at = 2;
        while (at + 4 <= bytes.size()) {
            if (bytes[at] != 0xFF) {
                ++at;
                continue;
            }
            const std::uint8_t marker = bytes[at + 1];
            // Extra FF bytes may pad the space before a marker; only the last of them belongs to
            // it.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            const std::size_t length = BigEndian(bytes.data() + at + 2, 2);
            // C4, C8 and CC lie in the frame header range but are not frame headers.
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame && at + 9 <= bytes.size()) {
                // After the marker come two bytes of length and one of sample precision, then the
                // height at 5 and the width at 7.
                return ImageSize{static_cast<int>(BigEndian(bytes.data() + at + 7, 2)),
                                   static_cast<int>(BigEndian(bytes.data() + at + 5, 2))};
            }
            // The length counts its own two bytes, so a smaller value is damage and ends the walk.
            if (length < 2) break;
            // A segment at 2 with length 16 leads to the next marker at 20.
            at += 2 + length;
        }
        return Error{"damaged JPEG: no frame header"};
    }
    return Error{"not a PNG or JPEG picture"};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Result<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > ImageLimits::kMaxFileBytes) {
        return Error{"picture file is larger than 64 MB (" + std::to_string(bytes.size()) + " bytes)"};
    }
    const Result<ImageSize> size = ProbeSize(bytes);
    if (!size) return size;
    // A header may give a side of 0, which is refused here along with sides over the limit.
    if (size->width <= 0 || size->height <= 0 || size->width > ImageLimits::kMaxSide ||
        size->height > ImageLimits::kMaxSide) {
        return Error{"picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                     " pixels is outside 1 to 8192 pixels a side"};
    }
    return size;
}

Result<ImageSize> ProbeImageFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (const FileRead read = ReadWholeFile(path, bytes); !read) return Error{"cannot read " + path + ": " + read.error};
    return ProbeImage(bytes).Within(path);
}

Result<std::unique_ptr<ImageDecoding>> StartDecoding(std::span<const std::uint8_t> bytes, int maxSide) {
    if (const Result<ImageSize> size = ProbeImage(bytes); !size) return Error{size.error()};
    // The probe accepts nothing but PNG and JPEG, so what is not PNG here must be JPEG.
    return IsPng(bytes) ? decoders::StartPng(bytes, maxSide) : decoders::StartJpeg(bytes, maxSide);
}

Result<std::shared_ptr<Texture>> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide) {
    Result<std::unique_ptr<ImageDecoding>> decoding = StartDecoding(bytes, maxSide);
    if (!decoding) return Error{decoding.error()};
    // Take follows after this single call, so the budget has to cover the whole file: 57344 rows,
    // against a height of at most 8192.
    const Result<bool> done = (*decoding)->Advance(ImageLimits::kMaxSide * 7);
    if (!done) return Error{done.error()};
    return (*decoding)->Take();
}

Result<std::shared_ptr<Texture>> LoadImageFile(const std::string& path, int maxSide) {
    std::vector<std::uint8_t> bytes;
    if (const FileRead read = ReadWholeFile(path, bytes); !read) return Error{"cannot read " + path + ": " + read.error};
    // bytes must live until decoding ends, as the decoder reads from it; here decoding is over
    // before the return.
    return DecodeImage(bytes, maxSide).Within(path);
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
    const bool alpha = texture.format() == TextureFormat::RGBA32;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), alpha ? 32 : 24,
                                                      alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    if (!surface) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(texture.width()) * texture.bytesPerPixel();
    for (int row = 0; row < texture.height(); ++row) {
        // Texture rows run from the bottom up and PNG rows from the top down, so with 4 rows,
        // surface row 0 comes from texture row 3. Rows are copied singly because SDL may pad each
        // one, making pitch larger than rowBytes.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
                    texture.data().data() + static_cast<std::size_t>(texture.height() - 1 - row) * rowBytes, rowBytes);
    }

    // A write-only stream that appends to a byte vector.
    std::vector<std::uint8_t> out;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return {};
    // The stream keeps a bare pointer to out, so out must outlive it; the save below closes the
    // stream before out is returned.
    stream->hidden.unknown.data1 = &out;
    stream->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) -> size_t {
        auto* buffer = static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size * count);
        // SDL expects the number of objects written, not of bytes.
        return count;
    };
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Seeking moves nothing: whatever is asked, the answer is the current end, where the next
    // write lands.
    stream->seek = [](SDL_RWops* context, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* context) -> int {
        SDL_FreeRW(context);
        return 0;
    };
    // The final 1 makes SDL_image close the stream, which frees it through the close callback.
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) return {};
    return out;
}

Status SavePng(const Texture& texture, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePng(texture);
    // EncodePng reports failure only as an empty vector, so the reason is fetched from SDL_image.
    if (png.empty()) return Error{std::string("cannot encode PNG: ") + IMG_GetError()};
    return WriteFileAtomically(path, png);
}

}  // namespace engine
