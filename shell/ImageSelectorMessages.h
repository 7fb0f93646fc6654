#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Paths of pictures picked in the picture selector and not yet taken. The selector
// appends from its own thread; the practice screen takes on the main thread.
class ImageSelectorMessages {
public:
    void Append(std::string path) {
        std::lock_guard lock(mutex_);
        paths_.push_back(std::move(path));
    }
    // The first path, emptying the list: later paths of the same frame are dropped.
    std::optional<std::string> TakeFirst() {
        std::lock_guard lock(mutex_);
        if (paths_.empty()) return std::nullopt;
        std::string first = std::move(paths_.front());
        paths_.clear();
        return first;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return paths_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};
