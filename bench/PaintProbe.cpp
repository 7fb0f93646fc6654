// What a player sees of a start-up, watched from outside the program: launches a command in
// a window (run it under Xvfb, with no other window on the display) and reads the window's
// pixels about every millisecond, to report when the window was mapped, when it first showed
// anything but a blank, and when it was complete (its last change before the picture stayed
// still for the settle time), with the resident and proportional memory once still. Several
// commands run in turn, one run of each at a time, and their medians are printed side by side.
//
//   paint_probe [--runs N] [--settle MS] [--limit RATIO] [--changes 1] -- NAME COMMAND ARGS... [-- NAME ...]
//
// In an argument, @FRESH@ is a new empty folder for each run (a first start's data folder).
// With --limit, the probe fails when the first command's median time to complete is more than
// RATIO times the second command's median time to its first drawn frame. --changes 1 prints
// the moment of every change of the picture.
// Before Xlib, whose Status macro would rename the engine's.
#include "engine/base/ParseNumber.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Run passes it to posix_spawnp, so the child
// inherits the whole environment, DISPLAY included, and opens its window on the display being
// watched.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The name only labels the report. The command is in argv form: its first entry is the executable,
// which posix_spawnp looks up in PATH, so main rejects a program whose command is empty.
struct Program {
    std::string name;
    std::vector<std::string> command;
};

// Times count from just before the process is spawned, so process creation is part of them. A
// memory figure is -1 when its /proc line could not be read.
struct Sample {
    double mappedMs = 0.0;
    double firstDrawnMs = 0.0;
    double completeMs = 0.0;
    double rssMb = 0.0;
    double pssMb = 0.0;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A "Name: value kB" line of a /proc file, in MiB.
double ProcMegabytes(pid_t pid, const char* file, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field, 0) == 0) {
            // Dropping the last two characters removes the unit, and trimming removes the padding
            // on both sides: "Pss:   2048 kB" becomes "2048", which is returned as 2.0.
            const auto kb = engine::ParseInt<long>(engine::TrimSpace(std::string_view(line).substr(std::strlen(field), line.size() - std::strlen(field) - 2))).optional();
            return kb ? static_cast<double>(*kb) / 1024.0 : -1.0;
        }
    }
    return -1.0;
}

// The direct children of the root window, mapped or not. The list belongs to the caller of
// XQueryTree, hence the copy into a set before XFree. A failed query gives an empty set.
std::set<Window> TopWindows(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::set<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        windows.insert(children, children + count);
        XFree(children);
    }
    return windows;
}

// A new viewable window of a real size: the program's.
std::optional<Window> NewWindow(Display* display, const std::set<Window>& before) {
    for (Window window : TopWindows(display)) {
        if (before.contains(window)) continue;
        XWindowAttributes attributes;
        // A window may vanish between the listing and this query, so a zero result skips it
        // instead of ending the search.
        if (XGetWindowAttributes(display, window, &attributes) == 0) continue;
        if (attributes.map_state == IsViewable && attributes.width >= 64 && attributes.height >= 64) return window;
    }
    return std::nullopt;
}

// The hash tells whether two readings differ; blank means that the sampled pixels all have the
// colour of the top left one, whatever that colour is.
struct Picture {
    std::size_t hash = 0;
    bool blank = true;
};

// The size is asked for again at each reading, so a resized window is read whole. An empty result
// means no reading this time, and Run simply polls again.
std::optional<Picture> Read(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    // A row can end in padding, so the byte count comes from bytes_per_line and not from the width
    // times the pixel size.
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    const std::string_view data(image->data, bytes);
    Picture picture;
    picture.hash = std::hash<std::string_view>{}(data);
    const unsigned long first = XGetPixel(image, 0, 0);
    // Every third pixel of every third row is enough to find a drawing and costs about a ninth of
    // the lookups. The hash above still covers every byte, so a change between the sampled pixels
    // is noticed.
    for (int y = 0; y < image->height && picture.blank; y += 3) {
        for (int x = 0; x < image->width; x += 3) {
            if (XGetPixel(image, x, y) != first) {
                picture.blank = false;
                break;
            }
        }
    }
    XDestroyImage(image);
    return picture;
}

// Replaces the first token in the argument and records the folder in made, which Run deletes
// afterwards. For example "--data=@FRESH@/save" becomes "--data=/tmp/paint-probe-" plus six
// characters chosen by mkdtemp, then "/save".
std::string Fresh(const std::string& argument, std::vector<std::filesystem::path>& made) {
    const std::string token = "@FRESH@";
    const std::size_t at = argument.find(token);
    if (at == std::string::npos) return argument;
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char folder[] = "/tmp/paint-probe-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return argument;
    made.emplace_back(folder);
    return argument.substr(0, at) + folder + argument.substr(at + token.size());
}

std::optional<Sample> Run(Display* display, const Program& program, double settleMs, double timeoutMs, bool changes) {
    std::vector<std::filesystem::path> made;
    std::vector<std::string> arguments;
    for (const std::string& argument : program.command) arguments.push_back(Fresh(argument, made));
    // These pointers lead into the strings of arguments, so that vector must be complete before
    // the first is taken and stay unchanged until the spawn. The closing null marks the end of the
    // list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirections apply in the child only and keep its output from mixing with the
    // measurements printed here.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // Taken before the spawn, so that whatever window the child opens, however quickly, counts as
    // new.
    const std::set<Window> before = TopWindows(display);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "paint_probe: cannot start %s\n", argv[0]);
        return std::nullopt;
    }

    Sample sample;
    std::optional<Window> window;
    std::optional<Picture> last;
    double lastChange = 0.0;
    bool drawn = false;
    for (double now = 0.0; now < timeoutMs; now = MsSince(start)) {
        if (!window) {
            window = NewWindow(display, before);
            if (window) sample.mappedMs = MsSince(start);
        }
        if (window) {
            const std::optional<Picture> picture = Read(display, *window);
            // The clock is read again after the pixels have been fetched, so a change is dated
            // when it was seen and the time of the fetch is included.
            now = MsSince(start);
            // The first reading counts as a change even when blank. A failed reading leaves the
            // last picture and its time as they were.
            if (picture && (!last || picture->hash != last->hash)) {
                if (changes) std::printf("  %s changed at %.1f ms%s\n", program.name.c_str(), now, picture->blank ? " (blank)" : "");
                last = picture;
                lastChange = now;
                if (!drawn && !picture->blank) {
                    drawn = true;
                    sample.firstDrawnMs = now;
                }
            }
            // With a settle time of 1000 ms and a last change at 300 ms, the loop ends at the
            // first poll from 1300 ms on. A blank window never ends it, however long it stays
            // still; only the timeout does.
            if (drawn && now - lastChange >= settleMs) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The moment of the last change, without the settle time that was spent confirming it.
    sample.completeMs = lastChange;
    // Both figures must be read while the child still runs, because an ended process no longer has
    // them in /proc.
    sample.rssMb = ProcMegabytes(child, "status", "VmRSS:");
    sample.pssMb = ProcMegabytes(child, "smaps_rollup", "Pss:");
    ::kill(child, SIGTERM);
    // Waiting reaps the child and makes sure it has ended before its folders are deleted and the
    // next program is timed.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::error_code ignored;
    for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
    if (!drawn) {
        std::fprintf(stderr, "paint_probe: %s drew nothing within %.0f ms\n", program.name.c_str(), timeoutMs);
        return std::nullopt;
    }
    return sample;
}

// Takes a copy, so the caller's order survives the sort. It needs at least one value; an even
// count averages the middle two, so 1, 2, 4 and 9 give 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int Usage() {
    std::fprintf(stderr, "usage: paint_probe [--runs N] [--settle MS] [--limit RATIO] [--changes 1] "
                         "-- NAME COMMAND ARGS... [-- NAME COMMAND ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double settleMs = 1000.0;
    std::optional<double> limit;
    bool changes = false;
    std::vector<Program> programs;
    int i = 1;
    // Options come in pairs of name and value, which is why --changes needs its 1. The first "--"
    // ends them.
    for (; i < argc && std::string_view(argv[i]) != "--"; i += 2) {
        if (i + 1 >= argc) return Usage();
        const std::string_view option = argv[i];
        if (option == "--runs") {
            const auto value = engine::ParseInt<int>(argv[i + 1]).optional();
            if (!value || *value < 1) return Usage();
            runs = *value;
        } else if (option == "--settle") {
            const auto value = engine::ParseFloat<double>(argv[i + 1]).optional();
            if (!value || *value <= 0.0) return Usage();
            settleMs = *value;
        } else if (option == "--changes") {
            changes = std::string_view(argv[i + 1]) == "1";
        } else if (option == "--limit") {
            limit = engine::ParseFloat<double>(argv[i + 1]).optional();
            if (!limit) return Usage();
        } else {
            return Usage();
        }
    }
    // The loop starts on a "--" or past the end, so a program exists before its name or arguments
    // are stored. Each later "--" begins another program and therefore cannot be passed on as an
    // argument.
    for (; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            programs.emplace_back();
            continue;
        }
        if (programs.back().name.empty()) {
            programs.back().name = argv[i];
        } else {
            programs.back().command.emplace_back(argv[i]);
        }
    }
    if (programs.empty() || std::ranges::any_of(programs, [](const Program& p) { return p.command.empty(); }) ||
        (limit && programs.size() < 2)) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "paint_probe: no display (try xvfb-run -a)\n");
        return 1;
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    // Counts from 0 to runs inclusive, one round more than is reported. Taking the programs in
    // turn within a round spreads a slow spell of the machine over all of them.
    for (int run = 0; run <= runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const std::optional<Sample> sample = Run(display, programs[p], settleMs, 20000.0, changes);
            if (!sample) return 1;
            if (run == 0) continue;  // the page cache warms up
            samples[p].push_back(*sample);
            std::printf("%s run %d: mapped %.1f ms, first drawn %.1f ms, complete %.1f ms, RSS %.1f MiB, PSS %.1f MiB\n",
                        programs[p].name.c_str(), run, sample->mappedMs, sample->firstDrawnMs, sample->completeMs,
                        sample->rssMb, sample->pssMb);
        }
    }
    XCloseDisplay(display);

    // The pointer to member lets one function serve every row of the table below.
    const auto median = [&](std::size_t p, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& sample : samples[p]) values.push_back(sample.*field);
        return Median(values);
    };
    std::printf("\nmedians of %d runs         ", runs);
    for (const Program& program : programs) std::printf("%16s", program.name.c_str());
    const std::pair<const char*, double Sample::*> rows[] = {
        {"window mapped (ms)", &Sample::mappedMs},     {"first drawn (ms)", &Sample::firstDrawnMs},
        {"complete (ms)", &Sample::completeMs},        {"resident memory (MiB)", &Sample::rssMb},
        {"proportional memory (MiB)", &Sample::pssMb}};
    for (const auto& [label, field] : rows) {
        std::printf("\n%-27s", label);
        for (std::size_t p = 0; p < programs.size(); ++p) std::printf("%16.1f", median(p, field));
    }
    std::printf("\n");
    if (limit) {
        // With the first program complete at 450 ms and the second first drawn at 300 ms, the
        // ratio is 1.5, which fails a limit of 1.2. Further programs are measured but not
        // compared.
        const double ratio = median(0, &Sample::completeMs) / median(1, &Sample::firstDrawnMs);
        std::printf("%s complete / %s first drawn: %.2f (limit %.2f)\n", programs[0].name.c_str(),
                    programs[1].name.c_str(), ratio, *limit);
        if (ratio > *limit) return 1;
    }
    return 0;
}
