/*
 * Turns the bytes of one stored file into readable text on a stream and a true or false verdict.
 * DumpData picks a printer by the kind that the path gives, and only a path of unknown kind is
 * judged by its content. The printers hand the bytes to the readers of the shell and the engine,
 * then print either a heading and the decoded values or the reader's error. Nothing is shared
 * between calls: bytes go in, text goes to the stream, and the result travels straight back to the
 * caller.
 */
#include "tools/verotile-data/DataDump.h"

#include <pugixml.hpp>

#include "core/TimeString.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/io/Log.h"
#include "engine/io/nrbf/Reader.h"
#include "shell/DailyRecord.h"
#include "shell/LastPlayed.h"
#include "shell/LevelStars.h"
#include "shell/PreferencesDocument.h"
#include "shell/ReplayFile.h"
#include "shell/SolveRecord.h"
#include "shell/UserDataDocument.h"
#include "tools/verotile-data/NrbfTree.h"

namespace tools {
namespace {

using shell::StoredFileKind;

// Serves both the named user data documents and files of unknown name that look like XML, so the
// latter also have to pass the shell's own loader. The tree is written again from the parsed
// document, so its indentation is pugixml's and not the file's.
bool DumpXml(std::span<const std::uint8_t> bytes, std::ostream& out) {
    pugi::xml_document document;
    if (const engine::Status loaded = shell::LoadUserDataDocument(bytes, document); !loaded) {
        out << "damaged XML document: " << engine::PrintableText(loaded.error()) << "\n";
        return false;
    }
    out << "XML document, " << bytes.size() << " bytes\n";
    document.save(out, "  ");
    return true;
}

// The document as written, then as the game reads it back (values it cannot use replaced
// by their defaults).
bool DumpPreferences(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<shell::PreferenceValues> values = shell::DecodePreferences(bytes);
    if (!values) {
        out << "damaged preferences document: " << engine::PrintableText(values.error()) << "\n";
        return false;
    }
    // DecodePreferences gives back values and no tree, so the bytes are parsed a second time to
    // print the document itself. A difference between the two printed blocks then shows what
    // decoding changed.
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size());
    out << "preferences document, " << bytes.size() << " bytes\n";
    document.save(out, "  ");
    out << "as the game reads it:\n" << shell::EncodePreferences(*values);
    return true;
}

// Judges in two stages: the bytes must parse as a stream, and then the objects must have the shape
// of the file's kind. A stream that passes only the first stage still gets its tree printed before
// the result turns false. With an unknown kind the root object decides which shape to test.
bool DumpStream(std::span<const std::uint8_t> bytes, StoredFileKind kind, std::ostream& out) {
    const auto stream = engine::nrbf::Read(bytes);
    if (!stream) {
        out << "damaged binary object stream " << engine::PrintableText(stream.error()) << "\n";
        return false;
    }
    out << "binary object stream, " << bytes.size() << " bytes\n";
    PrintTree(*stream, out);
    return PrintStoredShape(kind == StoredFileKind::Unknown ? KindOfRoot(*stream) : kind, bytes, out);
}

// The view copies nothing, so it holds only as long as the caller's bytes do. Its length comes
// from the span, and no terminating zero is needed.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Every record as the game reads it; a line the game skips makes the file damaged here,
// though the game keeps it in the file.
bool DumpSolves(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const shell::SolveFileContent content = shell::ParseSolveFile(AsText(bytes));
    out << "solves file, " << bytes.size() << " bytes, " << content.records.size() << " solves\n";
    for (const shell::SolveRecord& record : content.records)
        out << "  " << engine::PrintableText(shell::FormatSolveLine(record)) << "\n";
    for (const std::string& skipped : content.skipped)
        out << "damaged: " << engine::PrintableText(skipped) << " (the game skips the line)\n";
    // One skipped line is enough for false, even after good records were printed: ten solves and
    // one bad line give ten records, one "damaged" line and false.
    return content.skipped.empty();
}

bool DumpLevelCounts(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<shell::LevelCounts> counts = shell::ParseLevelCounts(AsText(bytes));
    if (!counts) {
        out << "damaged counts of an open level: " << engine::PrintableText(counts.error()) << "\n";
        return false;
    }
    out << "counts of an open level: " << counts->hints << " hints, " << counts->undos << " undos\n";
    return true;
}

bool DumpLevelStars(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<shell::LevelStarsMap> stars = shell::DecodeLevelStars(bytes);
    if (!stars) {
        out << "damaged stars file: " << engine::PrintableText(stars.error()) << "\n";
        return false;
    }
    out << "stars file, " << stars->size() << " levels\n";
    for (const auto& [level, count] : *stars) out << "  level " << level << ": " << count << " stars\n";
    return true;
}

bool DumpLastPlayed(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<shell::LastPlayed> last = shell::DecodeLastPlayed(bytes);
    if (!last) {
        out << "damaged last level: " << engine::PrintableText(last.error()) << "\n";
        return false;
    }
    // Boards are square, so the one stored size is printed twice: size 4 and level 7 read "4x4
    // level 7".
    out << "last level played: " << last->size << "x" << last->size << " level " << last->level << "\n";
    return true;
}

bool DumpDailyResults(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<shell::DailyResults> results = shell::DecodeDailyResults(bytes);
    if (!results) {
        out << "damaged daily results: " << engine::PrintableText(results.error()) << "\n";
        return false;
    }
    out << "daily results, " << results->size() << " boards\n";
    // The key pairs a day with a board size, so one day can have an entry for each of several
    // sizes. The day of solving is a separate value and may differ from the key's day.
    for (const auto& [key, r] : *results) {
        out << "  day " << key.first << " " << key.second << "x" << key.second << ": " << r.moves << " moves, "
            << core::ClockText(r.tenths) << ", " << r.hints << " hints, " << r.stars << " stars, solved on day "
            << r.solvedOn << "\n";
    }
    return true;
}

bool DumpReplay(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const engine::Result<core::Replay> replay = shell::DecodeReplay(bytes);
    if (!replay) {
        out << "damaged replay: " << engine::PrintableText(replay.error()) << "\n";
        return false;
    }
    const int n = replay->start.mSize;
    // Nothing here plays the moves back. The words about the whole picture rest on what
    // DecodeReplay accepts.
    out << "replay, " << replay->mode << " " << n << "x" << n << " on " << replay->picture << ": "
        << replay->moves.size() << " moves in " << core::ClockText(replay->LastTenths())
        << ", the picture whole at the end\n";
    return true;
}

// The reverse of the other kinds: here the file's existence is the information, so any byte in it
// counts as damage.
bool DumpSeedMarker(std::span<const std::uint8_t> bytes, std::ostream& out) {
    if (!bytes.empty()) {
        out << "damaged: a seed mark is empty, this one holds " << bytes.size() << " bytes\n";
        return false;
    }
    out << "seed mark (empty): the hints did not solve the self-test at this seed\n";
    return true;
}

bool DumpPicture(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const auto picture = engine::DecodeImage(bytes);
    if (!picture) {
        out << "damaged picture: " << engine::PrintableText(picture.error()) << "\n";
        return false;
    }
    out << "picture, " << bytes.size() << " bytes, " << (*picture)->width() << " x " << (*picture)->height()
        << " pixels\n";
    return true;
}

// Text that starts with "<" in UTF-8 (after a byte-order mark and blanks), or any
// UTF-16 or UTF-32 text, as the XML parser tells encodings apart.
bool LooksLikeXml(std::span<const std::uint8_t> bytes) {
    // The mark FF FE also begins the little-endian UTF-32 mark FF FE 00 00, so two bytes are
    // enough to catch both.
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return true;
    // Without a mark, "<" in UTF-16 is the pair 3C 00 or 00 3C, depending on the byte order.
    if (bytes.size() >= 2 && ((bytes[0] == '<' && bytes[1] == 0) || (bytes[0] == 0 && bytes[1] == '<'))) return true;
    std::size_t i = 0;
    // Unlike the UTF-16 marks, this one is only stepped over: it can precede any text, so the "<"
    // must still follow.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // The bounds test covers text of nothing but blanks, where i has reached the end and there is
    // no byte to read.
    return i < bytes.size() && bytes[i] == '<';
}

// A file of no name the game uses: what its content looks like.
bool DumpByContent(std::span<const std::uint8_t> bytes, std::ostream& out) {
    // The XML test has to come first: big-endian UTF-16 XML without a mark starts with the bytes
    // 00 3C and would otherwise be taken for a stream by its leading zero. Reading the first byte
    // below needs at least one byte, which holds because DumpData returns earlier for an empty
    // file.
    if (LooksLikeXml(bytes)) return DumpXml(bytes, out);
    // Every stream opens with its header record, whose kind is 0.
    if (bytes[0] == 0) return DumpStream(bytes, StoredFileKind::Unknown, out);
    out << "unknown content: neither a binary object stream nor an XML document\n";
    return false;
}

}  // namespace

// The path is used only to find the kind. No file is opened here, so the caller passes the content
// already read.
bool DumpData(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& out) {
    const StoredFileKind kind = shell::KindOfStoredFile(path);
    // Must stay ahead of the test for empty files, since a valid seed mark has no bytes and would
    // be reported as an empty file.
    if (kind == StoredFileKind::SeedMarker) return DumpSeedMarker(bytes, out);
    if (bytes.empty()) {
        out << "empty file\n";
        return false;
    }
    // A kind without a case of its own is read as a binary object stream. A new kind in another
    // format therefore needs its own line here, and the default keeps the compiler from pointing
    // out that it is absent.
    switch (kind) {
        case StoredFileKind::Unknown: return DumpByContent(bytes, out);
        case StoredFileKind::UserDataDocument: return DumpXml(bytes, out);
        case StoredFileKind::Preferences: return DumpPreferences(bytes, out);
        case StoredFileKind::Solves: return DumpSolves(bytes, out);
        case StoredFileKind::DailyResults: return DumpDailyResults(bytes, out);
        case StoredFileKind::OpenLevelCounts: return DumpLevelCounts(bytes, out);
        case StoredFileKind::GalleryPicture: return DumpPicture(bytes, out);
        case StoredFileKind::LevelStars: return DumpLevelStars(bytes, out);
        case StoredFileKind::LastPlayed: return DumpLastPlayed(bytes, out);
        case StoredFileKind::Replay: return DumpReplay(bytes, out);
        default: return DumpStream(bytes, kind, out);
    }
}

}  // namespace tools
