/*
 * Checks the log of solved boards from a single line up to the statistics drawn from it. The first
 * tests work on records in memory: trimmed means, figures per size, and the text form of a line
 * with its refusals. The SolveLogTest cases then go through solves.csv in the fixture's data
 * folder, where they append, damage, read and export. Times are whole tenths of a second in a
 * record, but seconds in the file, the JSON and the means. Solve from SolveFixtures.h supplies the
 * records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "SolveFixtures.h"
#include "engine/io/Log.h"
#include "shell/SolveLog.h"
#include "shell/SolveStats.h"

namespace {

using shell::SolveMode;
using shell::SolveRecord;

TEST(SolveStatsTest, TrimmedMeansOfTheLastSolves) {
    // Input is in tenths and the expected means are in seconds. One best and one worst value are
    // dropped before averaging: for the twelve times 10 to 120, 20 to 110 remain, which add up to
    // 650, and 650 / 10 is 65 tenths or 6.5 s.
    struct Case {
        const char* name;
        std::vector<std::int64_t> tenths;
        std::optional<double> of5;
        std::optional<double> of12;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt, std::nullopt},
        {"four are not enough", {100, 200, 300, 400}, std::nullopt, std::nullopt},
        // 10.0 and 50.0 out: (20 + 30 + 40) / 3
        {"exactly five", {500, 100, 300, 200, 400}, 30.0, std::nullopt},
        // Only the last five count: 99.9 and 0.1 lie before them.
        {"the last five of seven", {999, 1, 200, 200, 300, 400, 500}, 30.0, std::nullopt},
        // One of the two bests and one of the two worsts out: (10 + 30 + 50) / 3
        {"ties at both ends", {100, 500, 300, 100, 500}, 30.0, std::nullopt},
        {"all equal", {123, 123, 123, 123, 123}, 12.3, std::nullopt},
        // Last five 8..12 s: (9 + 10 + 11) / 3; of twelve, 1 and 12 s out: 2..11 s
        {"exactly twelve", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 10.0, 6.5},
        // Thirteen: the first one (a slow 100 s) is outside both windows.
        {"twelve of thirteen", {1000, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 10.0, 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> of5 = shell::TrimmedMeanOfLast(c.tenths, 5);
        const std::optional<double> of12 = shell::TrimmedMeanOfLast(c.tenths, 12);
        // Checked first, since the comparison below turns a missing value into 0 and would take an
        // empty result for a mean of 0.
        ASSERT_EQ(of5.has_value(), c.of5.has_value());
        EXPECT_NEAR(of5.value_or(0.0), c.of5.value_or(0.0), 1e-9);
        ASSERT_EQ(of12.has_value(), c.of12.has_value());
        EXPECT_NEAR(of12.value_or(0.0), c.of12.value_or(0.0), 1e-9);
    }
}

TEST(SolveStatsTest, BestsLeaveHintedSolvesOutButAveragesAndTheChartKeepThem) {
    // The sizes are mixed on purpose: the statistics must come out by rising size, with the solves
    // of a size still in their logged order.
    std::vector<SolveRecord> solves = {Solve(4, 300, 40), Solve(3, 500, 20), Solve(4, 100, 12, 2),
                                       Solve(4, 250, 44), Solve(4, 400, 38), Solve(4, 200, 50)};
    // Sixty solves with times 1000 to 1059 are more than the chart takes. It must keep the newest,
    // 1010 to 1059.
    for (int i = 0; i < 60; ++i) solves.push_back(Solve(5, 1000 + i));
    const std::vector<shell::SizeStats> stats = shell::StatsBySize(solves);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].size, 3);
    EXPECT_EQ(stats[0].solves, 1);
    EXPECT_FALSE(stats[0].meanOf5);

    const shell::SizeStats& four = stats[1];
    EXPECT_EQ(four.solves, 5);
    EXPECT_EQ(four.bestTenths, 200);  // the hinted 10.0 s is no best
    EXPECT_EQ(four.bestMoves, 38);    // nor its 12 moves
    ASSERT_TRUE(four.meanOf5);
    // The five times are 30, 10, 25, 40 and 20 s. Without 10 and 40 the mean is (30 + 25 + 20) / 3
    // = 25.
    EXPECT_NEAR(*four.meanOf5, 25.0, 1e-9);  // but it counts in the average: 10 and 40 out
    EXPECT_EQ(four.lastTenths, (std::vector<std::int64_t>{300, 100, 250, 400, 200}));

    const shell::SizeStats& five = stats[2];
    // The length is asserted first because front and back on an empty vector are undefined.
    ASSERT_EQ(five.lastTenths.size(), shell::kChartSolves);
    EXPECT_EQ(five.lastTenths.front(), 1010);
    EXPECT_EQ(five.lastTenths.back(), 1059);

    const std::vector<SolveRecord> hintedOnly = {Solve(6, 300, 40, 1)};
    const shell::SizeStats six = shell::StatsBySize(hintedOnly).front();
    // With hinted solves alone the bests stay empty rather than 0, which would read as an
    // unbeatable record.
    EXPECT_FALSE(six.bestTenths);
    EXPECT_FALSE(six.bestMoves);
}

TEST(SolveRecordTest, LinesReadBackAsWritten) {
    SolveRecord r = Solve(9, 36125, 812, 3);
    r.mode = SolveMode::Campaign;
    r.undos = 7;
    r.picture = "gallery-0a1b2c3d";
    const std::string line = shell::FormatSolveLine(r);
    // The 36125 tenths are written as 3612.5 seconds. The empty replay name adds no tenth field,
    // so the line has the form used before replays existed.
    EXPECT_EQ(line, "2026-12-24T11:48:09Z,campaign,9,gallery-0a1b2c3d,812,3612.5,3,7,1");
    auto back = shell::ParseSolveLine(line);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, r);
    // Written on another system with CRLF line ends, and a whole number of seconds.
    auto crlf = shell::ParseSolveLine("2026-12-24T11:48:09Z,practice,3,picture-1,5,12,0,0,0\r");
    ASSERT_TRUE(crlf) << crlf.error();
    // 12 without a decimal is 12 seconds, thus 120 tenths. The carriage return must not count as
    // part of the last field, or "0" would not be recognised.
    EXPECT_EQ(crlf->tenths, 120);
    const std::string dailyLine = "2027-01-02T23:10:00Z,daily,6,picture-12,40,95.0,1,0,1";
    auto daily = shell::ParseSolveLine(dailyLine);
    ASSERT_TRUE(daily) << daily.error();
    EXPECT_EQ(daily->mode, SolveMode::Daily);
    EXPECT_EQ(shell::FormatSolveLine(*daily), dailyLine);
    // A line that names its replay has one field more; the lines before replays read on.
    r.replay = "20261224T114809Z-1.replay";
    const std::string withReplay = shell::FormatSolveLine(r);
    EXPECT_EQ(withReplay, line + ",20261224T114809Z-1.replay");
    auto replayed = shell::ParseSolveLine(withReplay);
    ASSERT_TRUE(replayed) << replayed.error();
    EXPECT_EQ(*replayed, r);
    // A file begun under the older header may go on with lines that name a replay, so the header
    // does not fix the number of fields for the lines below it.
    const auto content = shell::ParseSolveFile(std::string(shell::kSolvesHeaderWithoutReplay) + "\n" + line + "\n" +
                                               withReplay + "\n");
    EXPECT_TRUE(content.skipped.empty());
    ASSERT_EQ(content.records.size(), 2u);
    EXPECT_EQ(content.records[0].replay, "");
}

TEST(SolveRecordTest, DamagedLinesAreRefusedWithTheirReason) {
    // The reason is a piece of the expected message, so the wording around it may change. Most
    // rows break a single field of a valid line. For the seconds, 12.34, -1.0 and 1e3 show that
    // one decimal, no sign and no exponent are accepted.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,0,0", "8 fields"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,0,0,0,20261224T114809Z-1.replay,extra", "more than 10"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,0,0,0,../solves.csv", "replay"},
        {"2026-12-24T11:48:09Z,arcade,3,picture-1,5,12.3,0,0,0", "mode"},
        {"2026-12-24T11:48:09Z,practice,10,picture-1,5,12.3,0,0,0", "size 10"},
        {"2026-12-24T11:48:09Z,practice,3,picture 1,5,12.3,0,0,0", "picture"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,0,12.3,0,0,0", "moves 0"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.34,0,0,0", "seconds"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,-1.0,0,0,0", "seconds"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,1e3,0,0,0", "seconds"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,-1,0,0", "hints -1"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,0,x,0", "undos"},
        {"2026-12-24T11:48:09Z,practice,3,picture-1,5,12.3,0,0,yes", "hinted"},
        {",practice,3,picture-1,5,12.3,0,0,0", "date"},
        // A line cut short by a crash.
        {"2026-12-24T11:48:09Z,practice,3,pic", "4 fields"},
    };
    for (const auto& c : cases) {
        auto parsed = shell::ParseSolveLine(c.line);
        ASSERT_FALSE(parsed) << c.line;
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << c.line << ": " << parsed.error();
    }
}

TEST(SolveRecordTest, ImportedPictureNamesAreFieldsOfTheFile) {
    // The smallest and largest hashes show that the number is padded to eight digits: 0 must give
    // a name as long as 0xffffffff does.
    for (const std::uint32_t hash : {0u, 0x2a3b4c5du, 0xffffffffu}) {
        const std::string name = shell::ImportedPictureId(hash);
        EXPECT_EQ(name.size(), std::string("gallery-").size() + 8) << name;
        // The date "t" is accepted, so the picture name decides whether this line passes.
        EXPECT_TRUE(shell::ParseSolveLine("t,practice,3," + name + ",5,1.0,0,0,0")) << name;
    }
}

class SolveLogTest : public GameObjectFixture {
protected:
    std::string FileText() const {
        const std::vector<std::uint8_t> bytes = ReadDataFile("solves.csv");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SolveLogTest, TheFirstSolveWritesTheHeader) {
    shell::AppendSolve(Solve(3, 123));
    shell::AppendSolve(Solve(4, 456));
    // The second append must add its line without another header.
    EXPECT_EQ(FileText(), std::string(shell::kSolvesHeader) + "\n" + shell::FormatSolveLine(Solve(3, 123)) + "\n" +
                              shell::FormatSolveLine(Solve(4, 456)) + "\n");
    EXPECT_EQ(shell::ReadSolves()->records, (std::vector<SolveRecord>{Solve(3, 123), Solve(4, 456)}));
}

TEST_F(SolveLogTest, ALineCutShortIsSkippedKeptAndTheNextSolveStartsANewLine) {
    const std::string whole = shell::FormatSolveLine(Solve(3, 123));
    // The first 30 characters end right after the mode's comma. No line end follows, as after a
    // write that was broken off.
    const std::string cut = shell::FormatSolveLine(Solve(5, 789)).substr(0, 30);
    const std::string before = std::string(shell::kSolvesHeader) + "\n" + whole + "\n" + cut;
    WriteDataFile("solves.csv", std::vector<std::uint8_t>(before.begin(), before.end()));

    EXPECT_EQ(shell::ReadSolves()->records, std::vector<SolveRecord>{Solve(3, 123)});
    EXPECT_TRUE(engine::Log::ContainsError("line 3")) << "the skipped line is named";

    shell::AppendSolve(Solve(4, 456));
    // The append has to add the missing line end first. Otherwise the new solve would be glued to
    // the cut line and lost with it. The damaged text itself stays in the file.
    EXPECT_EQ(FileText(), before + "\n" + shell::FormatSolveLine(Solve(4, 456)) + "\n");
    EXPECT_EQ(shell::ReadSolves()->records, (std::vector<SolveRecord>{Solve(3, 123), Solve(4, 456)}));
}

TEST_F(SolveLogTest, ExportWritesTheFileAsItIsAndItsRecordsAsJson) {
    SolveRecord hinted = Solve(4, 456, 31, 2);
    hinted.mode = SolveMode::Campaign;
    hinted.undos = 1;
    shell::AppendSolve(Solve(3, 120));
    shell::AppendSolve(hinted);
    const std::string out = (folder_ / "out").string();
    // The target folder must exist beforehand: the export does not create it, as the refusal at
    // the end of this test shows.
    std::filesystem::create_directories(out);

    auto written = shell::ExportSolves(*shell::ReadSolves(), out);
    ASSERT_TRUE(written) << written.error();
    // The returned path is that of the CSV copy. The JSON file is written beside it.
    EXPECT_EQ(*written, out + "/verotile-solves.csv");
    std::vector<std::uint8_t> csv;
    ASSERT_TRUE(engine::ReadWholeFile(out + "/verotile-solves.csv", csv));
    EXPECT_EQ(std::string(csv.begin(), csv.end()), FileText());
    std::vector<std::uint8_t> json;
    ASSERT_TRUE(engine::ReadWholeFile(out + "/verotile-solves.json", json));
    // Seconds appear as JSON numbers without a needless decimal: 120 tenths become 12, while 456
    // become 45.6. The hinted flag becomes a boolean instead of the 0 or 1 of the CSV.
    EXPECT_EQ(std::string(json.begin(), json.end()),
              "[{\"when\":\"2026-12-24T11:48:09Z\",\"mode\":\"practice\",\"size\":3,\"picture\":\"picture-3\","
              "\"moves\":30,\"seconds\":12,\"hints\":0,\"undos\":0,\"hinted\":false},"
              "{\"when\":\"2026-12-24T11:48:09Z\",\"mode\":\"campaign\",\"size\":4,\"picture\":\"picture-3\","
              "\"moves\":31,\"seconds\":45.6,\"hints\":2,\"undos\":1,\"hinted\":true}]\n");

    const auto refused = shell::ExportSolves(*shell::ReadSolves(), (folder_ / "no-such-folder").string());
    EXPECT_FALSE(refused);
}

TEST_F(SolveLogTest, CountsOfAnOpenLevelReadBackAndDamagedOnesStartFromNothing) {
    // Nothing has been stored yet, and a level without a file starts from zero counts.
    EXPECT_EQ(shell::LoadLevelCounts(4, 7), shell::LevelCounts{});
    shell::StoreLevelCounts(4, 7, {3, 2});
    EXPECT_EQ(shell::LoadLevelCounts(4, 7), (shell::LevelCounts{3, 2}));
    EXPECT_EQ(shell::LoadLevelCounts(4, 8), shell::LevelCounts{}) << "another level";
    // As much as a solve line holds, and no more.
    shell::StoreLevelCounts(4, 7, {shell::kMostCounted, shell::kMostCounted});
    EXPECT_EQ(shell::LoadLevelCounts(4, 7), (shell::LevelCounts{shell::kMostCounted, shell::kMostCounted}));
    // An empty file is damaged, unlike a missing one. 2147483647 still fits a 32-bit int but is
    // refused, as is 1073741825, which is 2^30 + 1, in either place. The last value does not fit
    // 32 bits at all.
    for (const std::string damaged : {"", "3", "3,", "x,2", "-1,2", "3,2,1", "2147483647,2147483647",
                                      "1073741825,0", "0,1073741825", "0,99999999999"}) {
        WriteDataFile("solves-open/4x4-7", std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
        // Clearing the log each round makes sure that the error found below belongs to this text
        // and not to an earlier one.
        engine::Log::Clear();
        EXPECT_EQ(shell::LoadLevelCounts(4, 7), shell::LevelCounts{}) << damaged;
        EXPECT_TRUE(engine::Log::ContainsError("solves-open/4x4-7")) << damaged;
    }
}

}  // namespace
