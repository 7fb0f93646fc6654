#pragma once

#include <string>

// Short toast messages: user messages are always shown, developer messages only while
// developer toasts are switched on or in a development build.
class AndroidTool {
public:
    // Switched on by the home screen's developer tap area; not stored.
    static inline bool mShowDevelopmentToastMessage = false;

    static void ToastUserMessage(const std::string& text, bool is_long);
    static void ToastDeveloperMessage(const std::string& text, bool is_long);
};
