#include <cstring>
#include <iostream>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "tools/verotile-data/DataDump.h"

// verotile-data dump FILE
int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::cerr << "usage: verotile-data dump FILE\n";
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadWholeFile(argv[2], bytes)) {
        std::cout << argv[2] << ": cannot be read\n";
        return 1;
    }
    std::cout << argv[2] << ": ";
    return tools::DumpData(bytes, std::cout) ? 0 : 1;
}
