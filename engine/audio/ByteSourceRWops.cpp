/*
 * Lets SDL read from a ByteSource by filling an SDL_RWops with callbacks. OpenRWops hangs a heap
 * Reader, holding the source and the read position, on the stream's data1; each callback that
 * needs it fetches it from there, and Close frees it.
 */
#include "engine/audio/ByteSourceRWops.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

struct Reader {
    std::unique_ptr<ByteSource> source;
    std::uint64_t position = 0;
};

Reader& ReaderOf(SDL_RWops* rw) { return *static_cast<Reader*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(ReaderOf(rw).source->size()); }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Reader& reader = ReaderOf(rw);
    Sint64 base = 0;
    switch (whence) {
        case RW_SEEK_SET: break;
        case RW_SEEK_CUR: base = static_cast<Sint64>(reader.position); break;
        case RW_SEEK_END: base = static_cast<Sint64>(reader.source->size()); break;
        default: return SDL_SetError("unknown seek origin %d", whence);
    }
    // From position 10 an offset of -11 is refused. A position past the end is accepted, and Read
    // then returns 0.
    if (offset < -base) return SDL_SetError("seek before the start");
    reader.position = static_cast<std::uint64_t>(base + offset);
    return base + offset;
}

// Whole objects only, as SDL's own memory reader does.
size_t Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Reader& reader = ReaderOf(rw);
    const std::uint64_t total = reader.source->size();
    // Guards the division by size below, and the unsigned subtraction, which would wrap past the
    // end.
    if (size == 0 || reader.position >= total) return 0;
    // With 10 bytes left, size 4 and count 5, this gives 2 objects: 8 bytes are read and 2 stay
    // unread.
    const auto whole = static_cast<std::size_t>(std::min<std::uint64_t>(count, (total - reader.position) / size));
    if (whole == 0) return 0;
    if (!reader.source->Read(reader.position, {static_cast<std::uint8_t*>(out), whole * size})) {
        SDL_SetError("cannot read %zu bytes at %llu", whole * size, static_cast<unsigned long long>(reader.position));
        return 0;
    }
    // Moves on only after a successful read, so a failed one leaves the position as it was.
    reader.position += whole * size;
    return whole;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a byte source is read only");
    return 0;
}

int Close(SDL_RWops* rw) {
    // The Reader goes first, because its address is stored in rw.
    delete &ReaderOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* OpenRWops(std::unique_ptr<ByteSource> source) {
    SDL_RWops* rw = SDL_AllocRW();
    // The source is freed here too, as the parameter still owns it.
    if (rw == nullptr) return nullptr;
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new Reader{std::move(source)};
    return rw;
}

}  // namespace engine
