#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tools {

// verotile-solve's command line (without the program name); returns the exit status:
// 0 done (or help shown), 1 some board not restored, 2 bad arguments.
int RunSolveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace tools
