#pragma once

#include <string>


namespace gallery {

struct Stored {
    enum class Failure { None, NotAPicture, CannotWrite };
    Failure failure = Failure::None;
    std::string error;  // for the log
    explicit operator bool() const { return failure == Failure::None; }
};

// Stores a picked picture as the game's own files: `large` its centred square as PNG (the
// board cuts square blocks), `small` its thumbnail. The picked file is only read, never
// moved, changed or removed. A stop at any point leaves both new files or neither
// picture file; a file that does not decode leaves nothing.
Stored StorePicture(const std::string& picked, const std::string& large, const std::string& small);

}  // namespace gallery
