#include "tools/verotile-data/DataDump.h"

#include <pugixml.hpp>

#include "engine/io/nrbf/Reader.h"
#include "tools/verotile-data/NrbfTree.h"

namespace tools {
namespace {

bool LooksLikeXml(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

bool DumpXml(std::span<const std::uint8_t> bytes, std::ostream& out) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        out << "damaged XML document at byte " << parsed.offset << ": " << parsed.description() << "\n";
        return false;
    }
    out << "XML document, " << bytes.size() << " bytes\n";
    document.save(out, "  ");
    return true;
}

bool DumpStream(std::span<const std::uint8_t> bytes, std::ostream& out) {
    const auto stream = engine::nrbf::Read(bytes);
    if (!stream) {
        out << "damaged binary object stream " << stream.error() << "\n";
        return false;
    }
    out << "binary object stream, " << bytes.size() << " bytes\n";
    PrintTree(*stream, out);
    return PrintStoredShape(*stream, bytes, out);
}

}  // namespace

bool DumpData(std::span<const std::uint8_t> bytes, std::ostream& out) {
    if (bytes.empty()) {
        out << "empty file\n";
        return false;
    }
    if (LooksLikeXml(bytes)) return DumpXml(bytes, out);
    // Every stream opens with its header record, whose kind is 0.
    if (bytes[0] == 0) return DumpStream(bytes, out);
    out << "unknown content: neither a binary object stream nor an XML document\n";
    return false;
}

}  // namespace tools
