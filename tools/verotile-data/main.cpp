/*
 * Reads one named file whole, hands its bytes to DumpData and turns the outcome into an exit
 * status: 0 for success or help, 1 for an unreadable or damaged file, 2 for wrong usage.
 */
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "tools/verotile-data/DataDump.h"

namespace {

constexpr const char* kUsage =
    "usage: verotile-data dump FILE\n"
    "  prints one of the game's data files as text; exits 1 when the file is damaged\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    if (const engine::FileRead read = engine::ReadWholeFile(argv[2], bytes); !read) {
        std::cout << argv[2] << ": cannot be read: " << read.error << "\n";
        return 1;
    }
    // No line break here: whatever DumpData prints first continues this line.
    std::cout << argv[2] << ": ";
    return tools::DumpData(argv[2], bytes, std::cout) ? 0 : 1;
}
