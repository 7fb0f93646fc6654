// What Emscripten 3.1.6's libc++ 13 lacks of C++20, forced into every file of the browser
// build: std::bit_cast, std::from_chars / std::to_chars for floating-point numbers and
// std::atomic of a shared_ptr.
#pragma once
#ifdef __cplusplus
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
// The compiler builtin can run in constant expressions, which keeps this usable where a memcpy
// could not be.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace verotile_web {

// The C library's reader within from_chars' rules: no leading space or '+', no hex prefix.
template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    // strtof and strtod need a terminated string, and the range first..last has no terminator, so
    // the text is copied here first. Text of 128 characters or more gives invalid_argument.
    char buffer[128];
    const size_t length = static_cast<size_t>(last - first);
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // The emptiness tests come before *digits is read, so "" and "-" are refused without reading
    // past the end. The unsigned cast turns characters below '0' into large values: '+' gives 251
    // and fails. The letters let "inf" and "nan" through.
    if (first == last || length >= sizeof buffer || digits == last ||
        !(static_cast<unsigned char>(*digits - '0') < 10 || *digits == '.' || *digits == 'i' || *digits == 'I' ||
          *digits == 'n' || *digits == 'N')) {
        return {first, errc::invalid_argument};
    }
    memcpy(buffer, first, length);
    buffer[length] = '\0';
    // "0x..." is read as the "0" before it.
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) buffer[digits + 1 - first] = '\0';
    char* end = nullptr;
    // The C readers set errno on a range error but don't reset it on success, so an old ERANGE
    // would look like a failure of this call.
    errno = 0;
    const T parsed = is_same_v<T, float> ? strtof(buffer, &end) : strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    // The end position in the copy is carried over to the caller's text, since the copy is gone on
    // return.
    const char* stop = first + (end - buffer);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

// The shortest text that reads back as the same number.
template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
    char buffer[64];
    int written = 0;
    // 0.25 prints as "0.2" at one digit, which reads back differently, then as "0.25" at two,
    // which matches. Seventeen digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        written = snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        const T back = is_same_v<T, float> ? strtof(buffer, nullptr) : strtod(buffer, nullptr);
        if (back == value) break;
    }
    // Only the characters are copied, without a terminator, and a range that is too small is left
    // untouched.
    if (written < 0 || written > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(written));
    return {first + written, errc{}};
}

}  // namespace verotile_web

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return verotile_web::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return verotile_web::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return verotile_web::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return verotile_web::ToChars(first, last, value); }

#if !defined(__cpp_lib_atomic_shared_ptr)
// One mutex guards every access to the pointer, so the memory order arguments are accepted and
// ignored.
template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const {
        lock_guard lock(mutex_);
        return value_;
    }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) {
        lock_guard lock(mutex_);
        // After the swap the parameter holds the old pointer, which is released after the lock, so
        // a destructor it triggers does not run under the mutex.
        value_.swap(value);
    }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) {
        lock_guard lock(mutex_);
        value_.swap(value);
        return value;
    }
    operator shared_ptr<T>() const { return load(); }

private:
    // Mutable because load() is const and still has to lock.
    mutable mutex mutex_;
    shared_ptr<T> value_;
};
#endif

}  // namespace std
#endif
