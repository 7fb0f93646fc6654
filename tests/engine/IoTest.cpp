/*
 * Runs the file layer against real folders, pipes, links and devices: whole-file replacement,
 * appending of lines, reading, the lock on the data folder, the log and the JSON writer. Failures
 * are provoked with a file size limit or a small mounted disk, and the tests then look at both the
 * reported error and what is left on disk. The log, the data folder override, the environment, the
 * size limit and the write listener belong to the whole process, so the tests clear them first or
 * keep them to a narrow scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/Log.h"
#include "SmallDisk.h"

namespace {

namespace fs = std::filesystem;

// Process id and test name keep parallel runs apart. The path is the same for each instance within
// one test, so a loop that makes one per round relies on the last one being removed first. It
// needs a running test, since the name comes from the current test info.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("verotile-io-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

// A file that cannot be opened reads as empty text, just like an empty file.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files of this process stop growing at `bytes`: a write past it is cut short, as a full
// disk cuts it, without needing one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &original_);
        // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write fails with an error that the tested code can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = original_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit is lifted before the signal handler returns, so at no point is the small limit
    // active with the default handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &original_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit original_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(Log, KeepsLinesForQueries) {
    // The log is shared by the whole process, and the exact line count below needs it empty.
    engine::Log::Clear();
    engine::Log::Info("loaded the bundle large");
    engine::Log::Error("cannot read level_status_3x3");
    EXPECT_TRUE(engine::Log::Contains("bundle large"));
    EXPECT_TRUE(engine::Log::ContainsError("level_status_3x3"));
    EXPECT_FALSE(engine::Log::ContainsError("bundle large"));
    ASSERT_EQ(engine::Log::Lines().size(), 2u);
    EXPECT_EQ(engine::Log::Lines()[1].level, engine::LogLevel::Error);
}

// Bytes of a damaged file copied into a message reach the log escaped.
TEST(Log, EscapesWhatIsNotPrintableUtf8) {
    // Valid UTF-8 passes unchanged, and each byte of anything else is written as \x and two hex
    // digits. The C1 control is valid UTF-8 and is escaped all the same. A backslash stays single,
    // so the log text cannot be turned back into the raw bytes without doubt.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ASCII, \\ kept", "plain ASCII, \\ kept"},
        {"\xE6\xB1\x89\xE5\xAD\x97 \xC3\xA9 \xF0\x9F\x99\x82", "\xE6\xB1\x89\xE5\xAD\x97 \xC3\xA9 \xF0\x9F\x99\x82"},
        {"List`1\xFF[", "List`1\\xFF["},                        // invalid byte
        {"a\nb\tc\x1B[31m", "a\\x0Ab\\x09c\\x1B[31m"},          // controls, a terminal escape
        {"\xC0\x80", "\\xC0\\x80"},                              // overlong
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                    // surrogate
        {"\xC2\x85", "\\xC2\\x85"},                              // C1 control
        {"cut \xE6\xB1", "cut \\xE6\\xB1"},                       // sequence cut short
        {std::string("nul\0", 4), "nul\\x00"},
    };
    for (const auto& [raw, shown] : cases) {
        engine::Log::Clear();
        engine::Log::Error(raw);
        ASSERT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_EQ(engine::Log::Lines()[0].text, shown);
    }
}

TEST(DataFolder, DefaultOverrideAndJoin) {
    engine::DataFolder::ClearOverride();
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(engine::DataFolder::Path(), "/xdg/data/verotile");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DataFolder::Path(), "/home/player/.local/share/verotile");
    engine::DataFolder::SetOverride("/tmp/elsewhere");
    EXPECT_EQ(engine::DataFolder::Path(), "/tmp/elsewhere");
    // A relative override is made absolute against the working folder.
    engine::DataFolder::SetOverride("relative/data");
    EXPECT_EQ(engine::DataFolder::Path(), (fs::current_path() / "relative/data").string());
    engine::DataFolder::ClearOverride();
    // Without HOME: the account's home folder, never a throw from a missing working folder.
    ::unsetenv("HOME");
    EXPECT_TRUE(fs::path(engine::DataFolder::Path()).is_absolute()) << engine::DataFolder::Path();
    EXPECT_TRUE(engine::DataFolder::Path().ends_with("/.local/share/verotile"));

    // Exactly one slash joins the parts, however many of them bring their own. An empty folder
    // adds none, which keeps the name relative.
    EXPECT_EQ(engine::JoinPath("/data", "seed"), "/data/seed");
    EXPECT_EQ(engine::JoinPath("/data/", "/seed"), "/data/seed");
    EXPECT_EQ(engine::JoinPath("/", "x"), "/x");
    EXPECT_EQ(engine::JoinPath("", "x"), "x");
}

TEST(AtomicFile, ReplacesWholeFile) {
    TempFolder folder;
    const std::string path = (folder.path / "user_data_verotile.xml").string();
    ASSERT_TRUE(engine::WriteFileAtomically(path, "first version, rather long"));
    // The second text is shorter than the first, so writing over the old bytes without cutting the
    // file would leave a visible tail.
    ASSERT_TRUE(engine::WriteFileAtomically(path, "second"));
    EXPECT_EQ(Read(path), "second");
    // One entry in the folder means that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    EXPECT_FALSE(engine::ReadWholeFile((folder.path / "missing").string(), bytes));
}

TEST(AtomicFile, FailureReportsErrorAndKeepsOldContent) {
    TempFolder folder;
    const std::string missingFolder = (folder.path / "no" / "file").string();
    const auto refused = engine::WriteFileAtomically(missingFolder, "x");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find(missingFolder), std::string::npos);

    // A write cut off halfway (here by a file size limit, as a full disk would) must not
    // touch the previous file nor leave a temporary one behind.
    const std::string path = (folder.path / "level_status_4x4").string();
    ASSERT_TRUE(engine::WriteFileAtomically(path, "previous"));
    // The lambda confines the limit to this one call: the result is built first, then the limit is
    // lifted, before anything else is written. Of the 100000 bytes only 4096 fit.
    const auto interrupted = [&] {
        const FileSizeLimit limit(4096);
        return engine::WriteFileAtomically(path, std::string(100000, 'x'));
    }();
    EXPECT_FALSE(interrupted);
    EXPECT_FALSE(interrupted.error().empty());
    EXPECT_EQ(Read(path), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);
}

// Whole lines or none: an append cut short (here by a file size limit, as a full disk
// would) is cut back to where it began, and the next one starts on a line of its own.
TEST(AtomicFile, AnAppendCutShortLeavesTheFileAsItWas) {
    const std::string lines = "when,mode\n2027-01-02T22:54:26Z,practice\n";
    const struct {
        const char* name;
        std::string before;
    } cases[] = {
        {"lines", lines},
        {"a line cut by an earlier crash", lines + "2027-01-02T22:5"},
        {"no file yet", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = (folder.path / "solves.csv").string();
        // The temporary stream is closed at the end of this statement, so its bytes are in the
        // file before the append starts.
        if (!c.before.empty()) std::ofstream(path) << c.before;
        const auto cut = [&] {
            // Twelve more bytes fit, fewer than the 29 of the line. When there is no file yet, the
            // 10 bytes of the header and its line end would fit, so this also covers a cut after
            // the header.
            const FileSizeLimit limit(c.before.size() + 12);
            return engine::AppendWholeLine(path, "when,mode", "2027-01-03T09:00:00Z,campaign");
        }();
        EXPECT_FALSE(cut);
        EXPECT_EQ(Read(path), c.before);
        ASSERT_TRUE(engine::AppendWholeLine(path, "when,mode", "2027-01-03T09:00:01Z,campaign"));
        // The header is written only to a new file. A line without its end, such as the one
        // stopping at 22:5, is kept and closed with a line end, so the new line does not run on
        // from it.
        const std::string start = c.before.empty() ? "when,mode\n" : c.before.back() == '\n' ? c.before : c.before + "\n";
        EXPECT_EQ(Read(path), start + "2027-01-03T09:00:01Z,campaign\n");
    }
}

// What stands at the path and is no file is refused at once, and never waited on.
TEST(AtomicFile, AppendsOnlyToFiles) {
    TempFolder folder;
    const fs::path pipe = folder.path / "pipe";
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const fs::path& path : {folder.path, pipe}) {
        SCOPED_TRACE(path.string());
        const auto refused = engine::AppendWholeLine(path.string(), "when,mode", "2027-01-03T09:00:00Z,campaign");
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.error().find(path.string()), std::string::npos) << refused.error();
    }
}

// Every write tells the outcome listener why it failed, here on a real disk that fills
// up and then turns read-only; writes that report themselves tell nothing.
TEST(AtomicFile, TheOutcomeListenerHearsWhyEachWriteFailed) {
    using engine::WriteCause;
    TempFolder folder;
    // Declared after the folder, so it is destroyed before the folder is removed.
    SmallDisk disk(folder.path, 16);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk needs root";
    std::vector<std::pair<std::string, WriteCause>> heard;
    engine::SetWriteOutcome([&](const std::string& path, WriteCause cause) {
        // Only the file name is kept, because the folder's path changes with each process.
        heard.emplace_back(fs::path(path).filename().string(), cause);
    });
    const std::string document = (folder.path / "user_data_verotile.xml").string();
    const std::string solves = (folder.path / "solves.csv").string();
    const std::string line = "2027-01-03T09:00:00Z,campaign";
    EXPECT_TRUE(engine::WriteFileAtomically(document, "<root/>"));
    EXPECT_TRUE(engine::AppendWholeLine(solves, "when,mode", line));
    // The disk is filled after both files exist, so the failures below concern replacing and
    // extending files that already have content.
    ASSERT_TRUE(disk.Fill());
    const std::string before = Read(solves);
    EXPECT_FALSE(engine::WriteFileAtomically(document, "<root><coin>20</coin></root>"));
    // Longer than what is left of the file's last page: cut by the full disk.
    EXPECT_FALSE(engine::AppendWholeLine(solves, "when,mode", line + std::string(5000, ',')));
    EXPECT_EQ(Read(solves), before);
    {
        // This write fails on the full disk too, but while `untold` lives the listener is not
        // called, so the file is missing from the list at the end.
        const engine::UntoldWrites untold;
        EXPECT_FALSE(engine::WriteFileAtomically((folder.path / "verotile-solves.csv").string(), "when,mode\n"));
    }
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_FALSE(engine::WriteFileAtomically(document, "<root/>"));
    EXPECT_FALSE(engine::AppendWholeLine(solves, "when,mode", line));
    // The listener holds a reference to the local `heard`, so it is detached before that goes out
    // of scope.
    engine::SetWriteOutcome(nullptr);
    // Successful writes are heard as well, with the cause None. The order counts: two successes,
    // two failures on the full disk, then two on the read-only one.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, WriteCause>>{
                         {"user_data_verotile.xml", WriteCause::None},
                         {"solves.csv", WriteCause::None},
                         {"user_data_verotile.xml", WriteCause::DiskFull},
                         {"solves.csv", WriteCause::DiskFull},
                         {"user_data_verotile.xml", WriteCause::ReadOnly},
                         {"solves.csv", WriteCause::ReadOnly},
                     }));
}

// Only regular files are read, whatever stands at the path; nothing blocks or sizes a
// buffer from what a special file reports.
TEST(WholeFile, ReadsRegularFilesOnly) {
    using Failure = engine::FileRead::Failure;
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> make;  // the path to read
        // The two readers differ in one case here: a pipe is refused by ReadWholeFile but accepted
        // by ReadWholeInput.
        Failure file, input;                               // ReadWholeFile, ReadWholeInput
        const char* reason;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& f) { std::ofstream(f / "x") << "abc"; return (f / "x").string(); },
         Failure::None, Failure::None, ""},
        {"a link to a file",
         [](const fs::path& f) {
             std::ofstream(f / "x") << "abc";
             // The target is relative to the folder that holds the link, so it leads to the file
             // just written.
             fs::create_symlink("x", f / "link");
             return (f / "link").string();
         },
         Failure::None, Failure::None, ""},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("gone", f / "link"); return (f / "link").string(); },
         Failure::Missing, Failure::Missing, "No such file"},
        {"a link loop", [](const fs::path& f) { fs::create_symlink("loop", f / "loop"); return (f / "loop").string(); },
         Failure::CannotRead, Failure::CannotRead, "symbolic links"},
        {"a folder", [](const fs::path& f) { return f.string(); }, Failure::NotAFile, Failure::NotAFile, "is a folder"},
        {"a pipe nobody writes to",
         [](const fs::path& f) { ::mkfifo((f / "pipe").c_str(), 0644); return (f / "pipe").string(); },
         Failure::NotAFile, Failure::None, "is a pipe"},
        {"a device", [](const fs::path&) { return std::string("/dev/zero"); }, Failure::NotAFile, Failure::NotAFile,
         "is a device"},
        {"a file over 64 MB",
         [](const fs::path& f) {
             // The stream only creates the file, and the comma then passes its path on. Resizing
             // sets the length to one byte over the limit without writing the content.
             fs::resize_file((std::ofstream(f / "huge"), f / "huge"), engine::kMaxWholeFileBytes + 1);
             return (f / "huge").string();
         },
         Failure::NotAFile, Failure::NotAFile, "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = c.make(folder.path);
        std::vector<std::uint8_t> bytes;
        const engine::FileRead file = engine::ReadWholeFile(path, bytes);
        EXPECT_EQ(file.failure, c.file);
        // An empty reason is found in any text, so the successful cases pass here whatever the
        // error holds.
        EXPECT_NE(file.error.find(c.reason), std::string::npos) << file.error;
        if (file) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
        }
        // For the pipe this returns at once with no bytes, since nobody has it open for writing. A
        // reader that waited for a writer would hang here.
        EXPECT_EQ(engine::ReadWholeInput(path, bytes).failure, c.input);
    }
}

TEST(WholeFile, InputReadsPipesToTheirEndAndFilesThatReportNoSize) {
    TempFolder folder;
    const std::string pipe = (folder.path / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // More than a Linux pipe holds by default, so the writer has to wait for the reader and the
    // text arrives in several pieces.
    const std::string text(200000, 's');
    // Opening the pipe for writing blocks until a reader opens it, so this needs a thread of its
    // own.
    std::thread writer([&] { std::ofstream(pipe) << text; });
    // Wait for the writer to connect; a pipe without one reads as empty.
    std::vector<std::uint8_t> bytes;
    // Empty bytes mean that the writer had not connected yet. The pauses add up to about two
    // seconds before the loop gives up.
    for (int tries = 0; tries < 1000 && bytes.empty(); ++tries) {
        ASSERT_TRUE(engine::ReadWholeInput(pipe, bytes));
        if (bytes.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);

    // Files under /proc report a size of 0 although they have content, so reading has to go on to
    // the end and not stop at the reported size.
    ASSERT_TRUE(engine::ReadWholeFile("/proc/self/status", bytes));
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("Pid:"), std::string::npos);
}

TEST(DataFolder, OneProcessAtATimeAndNoLeftovers) {
    TempFolder folder;
    {
        auto first = engine::DataFolderLock::Acquire(folder.path.string());
        ASSERT_TRUE(first) << first.error();
        // `first` is still held, and the second attempt comes from the same process. It must be
        // refused all the same, so the lock cannot be one that a process may take twice.
        const auto second = engine::DataFolderLock::Acquire(folder.path.string());
        ASSERT_FALSE(second);
        EXPECT_NE(second.error().find("already running"), std::string::npos);
    }
    // The lock taken here is a temporary and is released again at the end of the statement.
    EXPECT_TRUE(engine::DataFolderLock::Acquire(folder.path.string())) << "released with its holder";

    fs::create_directories(folder.path / "3x3");
    // A leftover has a dot, a name, ".tmp-" and six letters or digits. The second one shows that
    // subfolders are searched too.
    const char* stale[] = {".level_status_3x3.tmp-aB3xY9", "3x3/.12.tmp-000000"};
    // Each name misses the pattern in one way: no temporary part at all, no name after the dot,
    // five characters at the end, no leading dot, and seven characters at the end.
    const char* kept[] = {"level_status_3x3", ".tmp-ABCDEF", ".x.tmp-ABCDE", "x.tmp-ABCDEF", ".x.tmp-ABCDEFG"};
    for (const char* name : stale) std::ofstream(folder.path / name) << "x";
    for (const char* name : kept) std::ofstream(folder.path / name) << "x";
    engine::RemoveStaleTemporaryFiles(folder.path.string());
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder.path / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder.path / name)) << name;
}

}  // namespace

namespace {

TEST(JsonWriterTest, StringsAreEscapedIntoValidJson) {
    const struct {
        std::string_view in;
        const char* out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\rd\be\ff", "\"a\\nb\\tc\\rd\\be\\ff\""},
        {std::string_view("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x99\x82", "\"\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x99\x82\""},  // kept as UTF-8
        {"\xff", "\"\\ufffd\""},                  // no UTF-8 byte
        {"\xe4\xb8", "\"\\ufffd\\ufffd\""},         // a sequence cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},         // overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonQuoted(c.in), c.out) << c.out;
}

TEST(JsonWriterTest, CommasAndColonsFollowTheNesting) {
    engine::JsonWriter json;
    // A comma goes between neighbours but not after a key or an opening bracket, even when the
    // element before was an empty object. JSON has no NaN, so that number is written as null.
    json.BeginObject()
        .Key("list").BeginArray().Int(1).Number(2.5).Bool(false).BeginObject().EndObject().EndArray()
        .Key("empty").BeginArray().EndArray()
        .Key("nan").Number(std::nan(""))
        .Key("name").String("x")
        .EndObject();
    EXPECT_EQ(json.text(), R"({"list":[1,2.5,false,{}],"empty":[],"nan":null,"name":"x"})");
}

}  // namespace
