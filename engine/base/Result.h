#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why a parse or load failed, in words that name what and where ("at byte 12: ...",
// "line 3: ...", "PATH: ...").
struct Error {
    std::string message;
};

// What every parser and loader returns: its value, or the error in its place.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
    }
    // The value, or nothing: for callers to whom the reason does not matter.
    std::optional<T> optional() && { return ok() ? std::optional<T>(std::move(*this).value()) : std::nullopt; }

    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }
    // The same failure with `where` in front of its message, for a caller that knows more.
    Result Within(const std::string& where) && {
        if (!ok()) std::get<1>(state_).message = where + ": " + std::get<1>(state_).message;
        return std::move(*this);
    }

private:
    std::variant<T, Error> state_;
};

// Success or an error, for operations that produce nothing else (a write).
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        static const std::string none;
        return error_ ? error_->message : none;
    }

private:
    std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace engine
