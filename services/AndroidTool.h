#pragma once

#include <string>

// Short toast messages: user messages are always shown, developer messages only while
// developer toasts are switched on or in a development build. A toast replaces one still
// waiting or shown from the same call (`file` and `line` default to the caller's), so a
// repeated action shows only its latest outcome.
class AndroidTool {
public:
    // Switched on by the home screen's developer tap area; not stored.
    static inline bool mShowDevelopmentToastMessage = false;

    static void ToastUserMessage(const std::string& text, bool is_long, const char* file = __builtin_FILE(),
                                 int line = __builtin_LINE());
    static void ToastDeveloperMessage(const std::string& text, bool is_long, const char* file = __builtin_FILE(),
                                      int line = __builtin_LINE());
};
