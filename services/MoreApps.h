#pragma once

#include <string>

#include "engine/scene/Component.h"

// Store links and sharing, bound to buttons.
class MoreApps : public engine::Component {
public:
    // The addresses and the share text of this build.
    static const std::string DeveloperPageUrl;
    static const std::string GamePageUrl;
    static const std::string ShareSubject;
    static std::string ShareText();

    void GoToMoreApps();
    void GoToRatePage();
    void share();
    // A result's text alone on the share sheet or the clipboard, with no address; false
    // (with a log line) when neither took it.
    static bool ShareResult(const std::string& text);
};
