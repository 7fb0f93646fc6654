/*
 * Checks the verdict and the text that tools::DumpData gives for stored files held in memory. Dump
 * runs the tool on a path and some bytes, and the tables search the printed text for expected
 * phrases. The first two tables keep one neutral path, so the content alone selects the format;
 * the last varies the path too and expects the game's own reading for that name. Stored records
 * come from the shell encoders, and damaged ones are made by cutting or overwriting encoded bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Log.h"
#include "shell/StoredRecords.h"
#include "tools/verotile-data/DataDump.h"

namespace {

// Verdict and text travel together so that a failed check on either can print the whole dump.
struct Dumped {
    bool ok;
    std::string text;
};

// The default path ties the bytes to no format: under this one name the tests below get a level, a
// seed or an XML document.
Dumped Dump(const std::vector<std::uint8_t>& bytes, const std::string& path = "/data/some-file") {
    std::ostringstream out;
    const bool ok = tools::DumpData(path, bytes, out);
    return {ok, out.str()};
}

// Copies the characters without a terminator. A byte such as \xEF stays 0xEF even where char is
// signed, since conversion to an unsigned type wraps.
std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(DataDump, ShowsEachKindOfFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> shown;
    };
    // The list of three numbers shows as Int32[4] with a trailing 0 because the dump prints the
    // whole backing array, while the decoded line keeps to the three counted items. The XML case
    // starts with a UTF-8 byte order mark and comes out indented, so its text is laid out anew.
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
        // Phrases are looked up one by one, so their order and the text between them are left
        // free.
        for (const std::string& line : c.shown)
            EXPECT_NE(dumped.text.find(line), std::string::npos) << dumped.text;
    }
}

TEST(DataDump, SaysWhatIsWrongWithADamagedFile) {
    std::vector<std::uint8_t> truncated = shell::EncodeLevelData({});
    // Five bytes are more than the one-byte end record, so the cut reaches into the data before
    // it.
    truncated.resize(truncated.size() - 5);
    std::vector<std::uint8_t> wrongShape = shell::EncodeIntList({1});
    // Point _size past the items. From the end: the end record, four items, the
    // item type, length, id and record kind of the array, _version, then _size.
    const std::size_t size = wrongShape.size() - 1 - 16 - 1 - 4 - 4 - 1 - 4 - 4;
    // _size is stored low byte first, so this single byte turns 1 into 9 while the array keeps its
    // four items. The stream itself still reads; the list's own check has to refuse it.
    wrongShape[size] = 9;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* said;
    };
    // The phrases stop before the byte offset, which would tie the test to the exact encoding. An
    // empty file is an error under this neutral path, though the same emptiness is valid for a
    // seed mark in the next test.
    const Case cases[] = {
        {"empty", {}, "empty file"},
        {"truncated stream", truncated, "damaged binary object stream at byte"},
        {"stream of the wrong shape", wrongShape,
         "damaged: not a list of Int32: the list's _size 9 does not fit its 4 items"},
        {"broken xml", Text("<root><coin>20</root>"), "damaged XML document: not well-formed XML at byte"},
        {"xml without a root", Text("<other/>"), "no \"root\" element"},
        {"something else", Text("PNG\x1A"), "neither a binary object stream nor an XML document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dumped dumped = Dump(c.bytes);
        EXPECT_FALSE(dumped.ok);
        EXPECT_NE(dumped.text.find(c.said), std::string::npos) << dumped.text;
    }
}

// A file the game knows by its name gets the game's verdict, word for word.
TEST(DataDump, JudgesAFileAsTheGameDoes) {
    // The byte overwritten is the C of "Collections". The name keeps its length, so the records
    // after it still line up, but 0xFF can't occur in UTF-8 text.
    std::vector<std::uint8_t> renamed = shell::EncodeIntList({1, 2});
    const std::string list = "System.Collections.Generic.List`1";
    const auto at = std::search(renamed.begin(), renamed.end(), list.begin(), list.end());
    // The search result is written through next, so a missing name has to stop the test here.
    ASSERT_NE(at, renamed.end());
    *(at + 7) = 0xFF;  // one byte of the class name
    const std::u16string utf16 = u"\uFEFF<root><coin>7</coin></root>";
    std::vector<std::uint8_t> wide;
    // Low byte first makes this UTF-16LE, and the leading U+FEFF becomes the bytes FF FE.
    for (const char16_t c : utf16) wide.insert(wide.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
    struct Case {
        const char* path;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::string said;
    };
    const std::string solve = "2027-01-02T22:54:26Z,practice,3,picture-1,12,41.3,0,0,0";
    const std::string solves = "when,mode,size,picture,moves,seconds,hints,undos,hinted\n" + solve + "\n";
    // The time 35 counts tenths of a second and prints as 00:03.5. Moving row 0 by -1 turns 2 0 1
    // into 0 1 2, which makes the picture whole. Dropping the last four characters removes "end"
    // and its newline.
    const std::string replay = "verotile-replay 1\nmode daily\npicture picture-2\nsize 3\nboard 2 0 1 3 4 5 6 7 8\n"
                               "moves 1\n35 row 0 -1\nend\n";
    const std::vector<std::uint8_t> thumbnail = engine::EncodePng(engine::Texture(100, 100, engine::TextureFormat::RGB24));
    // Where the expected text calls a shell decoder, the dump must repeat that decoder's message.
    // A readable stream can still be refused for its path: a number list is no level under 5x5/12.
    // An unknown language is no damage, as the game reads it as "system".
    const Case cases[] = {
        {"/d/solves.csv", Text(solves), true, "1 solves\n  " + solve + "\n"},
        {"/d/solves.csv", Text(solves + "2027-01-02T22:54:26Z,practice,"), false, "damaged: line 3: 3 fields"},
        {"/d/solves-open/3x3-1", Text("3,12\n"), true, "3 hints, 12 undos"},
        {"/d/solves-open/3x3-1", Text("2147483647,2147483647\n"), false, "hints 2147483647 is out of range"},
        {"/d/solves-open/9x9-120", Text("4;1"), false, "damaged counts of an open level: no comma"},
        {"/d/daily_results", Text("412 4 23 415 0 3 412\n"), true,
         "day 412 4x4: 23 moves, 00:41.5, 0 hints, 3 stars, solved on day 412"},
        {"/d/daily_results", Text("412 5 23 415 0 3 412\n"), false, "damaged daily results: line 1: \"412 5"},
        {"/d/replays/20261224T114809Z-1.replay", Text(replay), true,
         "replay, daily 3x3 on picture-2: 1 moves in 00:03.5, the picture whole at the end"},
        {"/d/replays/20261224T114809Z-1.replay", Text(replay.substr(0, replay.size() - 4)), false,
         "damaged replay: line 7: \"end\" expected"},
        {"/d/seed/3_17", {}, true, "seed mark"},
        {"/d/seed/3_17", Text("x"), false, "damaged: a seed mark is empty"},
        {"/d/gallery/small/2", thumbnail, true, "100 x 100 pixels"},
        {"/d/gallery/large/7", Text("\x89PNG\r\n"), false, "damaged picture: "},
        {"/d/level_status_3x3", renamed, false, "damaged: " + engine::PrintableText(shell::DecodeIntList(renamed).error())},
        {"/d/5x5/12", shell::EncodeIntList({1}), false, "damaged: " + shell::DecodeLevelData(shell::EncodeIntList({1})).error()},
        {"/d/level_stars_4x4", Text("3 2\n12 3\n"), true, "stars file, 2 levels\n  level 3: 2 stars\n  level 12: 3 stars"},
        {"/d/level_stars_4x4", Text("3 4\n"), false, "damaged stars file: line 1: \"3 4\" is not a level and 1 to 3 stars"},
        {"/d/last_level", Text("5 17\n"), true, "last level played: 5x5 level 17"},
        {"/d/last_level", Text("12 1"), false, "damaged last level: \"12 1\" is not a size and a level"},
        {"/d/disrupt/4", shell::EncodeMoveList({{1, core::BlockMoveDirection::Enum_Horizontal, 1}}), true, "1 moves"},
        {"/d/userdata", shell::EncodeSetting({true, true, true}), false, "damaged: not a UserData record"},
        {"/d/user_data_verotile.xml", wide, true, "<coin>7</coin>"},
        {"/d/elsewhere.xml", wide, true, "<coin>7</coin>"},
        {"/d/preferences.xml", Text("<root><coin>7</coin></root>"), false, "damaged preferences document: it has no"},
        {"/d/preferences.xml", Text("<preferences><language>Klingon</language></preferences>"), true,
         "as the game reads it:\n<?xml version=\"1.0\"?>\n<preferences>\n  <animation_speed>normal</animation_speed>\n"
         "  <language>system</language>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Dumped dumped = Dump(c.bytes, c.path);
        EXPECT_EQ(dumped.ok, c.ok) << dumped.text;
        EXPECT_NE(dumped.text.find(c.said), std::string::npos) << dumped.text;
        // The overwritten class name brings a 0xFF into the error text, which must not reach a
        // terminal as it is.
        EXPECT_EQ(dumped.text.find('\xFF'), std::string::npos) << "raw bytes are escaped";
    }
}

}  // namespace
