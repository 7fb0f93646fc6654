#include <gtest/gtest.h>

#include <sstream>

#include "shell/StoredRecords.h"
#include "tools/verotile-data/DataDump.h"

namespace {

struct Dumped {
    bool ok;
    std::string text;
};

Dumped Dump(const std::vector<std::uint8_t>& bytes) {
    std::ostringstream out;
    const bool ok = tools::DumpData(bytes, out);
    return {ok, out.str()};
}

std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(DataDump, ShowsEachKindOfFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"saved level",
         shell::EncodeLevelData({0, {{7, core::BlockMoveDirection::Enum_Horizontal, -2}}, 3.5f, 0.0f, 0, 1}),
         {"#1 LevelData", "mOffset: Int32 -2", "mTimeSaved: Single 3.5",
          "1 moves, the first 1 from the shuffle", "moves: 7,1,-2;"}},
        {"progress", shell::EncodeIntList({3, 1, 2}), {"Int32[4]", "[0]: 3 1 2 0", "3 numbers: 3 1 2"}},
        {"seed", shell::EncodeInt(37), {"System.Int32", "number 37"}},
        {"user data",
         shell::EncodeUserData({std::nullopt, 5, true, std::nullopt, false}),
         {"mHints: null", "hints nothing, practice size 5"}},
        {"setting",
         shell::EncodeSetting({true, false, std::nullopt}),
         {"music true, sound false, 123ABC overlay nothing"}},
        {"xml",
         Text("\xEF\xBB\xBF<root><coin>20</coin><music>1</music></root>"),
         {"XML document", "<root>\n  <coin>20</coin>\n  <music>1</music>\n</root>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dumped dumped = Dump(c.bytes);
        EXPECT_TRUE(dumped.ok) << dumped.text;
        for (const std::string& line : c.shown)
            EXPECT_NE(dumped.text.find(line), std::string::npos) << dumped.text;
    }
}

TEST(DataDump, SaysWhatIsWrongWithADamagedFile) {
    std::vector<std::uint8_t> truncated = shell::EncodeLevelData({});
    truncated.resize(truncated.size() - 5);
    std::vector<std::uint8_t> wrongShape = shell::EncodeIntList({1});
    // Point _size past the items. From the end: the end record, four items, the
    // item type, length, id and record kind of the array, _version, then _size.
    const std::size_t size = wrongShape.size() - 1 - 16 - 1 - 4 - 4 - 1 - 4 - 4;
    wrongShape[size] = 9;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* said;
    };
    const Case cases[] = {
        {"empty", {}, "empty file"},
        {"truncated stream", truncated, "damaged binary object stream at byte"},
        {"stream of the wrong shape", wrongShape,
         "damaged: not a list of Int32: the list's _size 9 does not fit its 4 items"},
        {"broken xml", Text("<root><coin>20</root>"), "damaged XML document at byte"},
        {"something else", Text("PNG\x1A"), "neither a binary object stream nor an XML document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dumped dumped = Dump(c.bytes);
        EXPECT_FALSE(dumped.ok);
        EXPECT_NE(dumped.text.find(c.said), std::string::npos) << dumped.text;
    }
}

}  // namespace
