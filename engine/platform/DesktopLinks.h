#pragma once

#include <string>

namespace engine {

// What the desktop offers for web addresses and sharing.

// Opens an http or https address with the desktop's default handler (xdg-open, started
// without a shell); other addresses are refused. False when nothing could be started.
bool OpenUrlOnDesktop(const std::string& url);

// The desktop has no share sheet: the text and the address go to the clipboard, and a
// toast tells the player so. False when the clipboard could not be set.
bool ShareOnDesktop(const std::string& subject, const std::string& text, const std::string& url);

}  // namespace engine
