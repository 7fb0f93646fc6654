/*
 * Hands toasts to the platform, each tagged with the place of the call that asked for it.
 */
#include "services/AndroidTool.h"

#include "engine/platform/Platform.h"

void AndroidTool::ToastUserMessage(const std::string& text, bool is_long, const char* file, int line) {
    engine::Platform::Current().ShowToast(text, is_long ? engine::ToastLength::Long : engine::ToastLength::Short,
                                          std::string(file) + ":" + std::to_string(line));
}

void AndroidTool::ToastDeveloperMessage(const std::string& text, bool is_long, const char* file, int line) {
    if (mShowDevelopmentToastMessage || engine::Platform::Current().IsDevelopmentBuild()) {
        // The caller's file and line are passed on; with the defaults, every developer toast would
        // carry this line's tag and replace the one before.
        ToastUserMessage(text, is_long, file, line);
    }
}
