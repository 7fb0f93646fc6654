/*
 * Sends toasts to the current platform; a developer message first has to pass a switch or
 * development build check, and is dropped silently otherwise.
 */
#include "services/AndroidTool.h"

#include "engine/platform/Platform.h"

void AndroidTool::ToastUserMessage(const std::string& text, bool is_long) {
    engine::Platform::Current().ShowToast(text, is_long ? engine::ToastLength::Long : engine::ToastLength::Short);
}

void AndroidTool::ToastDeveloperMessage(const std::string& text, bool is_long) {
    if (mShowDevelopmentToastMessage || engine::Platform::Current().IsDevelopmentBuild()) {
        ToastUserMessage(text, is_long);
    }
}
