/*
 * Passes the arguments after the program name to RunSolveTool and returns its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/verotile-solve/SolveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return tools::RunSolveTool(args, std::cout, std::cerr);
}
