/*
 * Shows a decoded binary object stream in two ways: as a tree of its objects, and as the few
 * values the shell's decoders take from it. PrintTree starts a fresh TreePrinter at the root,
 * which recurses through members and array elements and remembers the ids it has written.
 * KindOfRoot maps the root's class name to a file kind, and PrintStoredShape takes a kind and
 * decodes the raw bytes again, without using the tree. Names and text found in the stream go
 * through PrintableText before they are written.
 */
#include "tools/verotile-data/NrbfTree.h"

#include <set>
#include <string>

#include "engine/io/Log.h"
#include "shell/StoredRecords.h"

namespace tools {
namespace {

namespace nrbf = engine::nrbf;

// Row labels of primitive arrays are multiples of this, so 40 elements print as rows labelled 0,
// 16 and 32, the last with 8 values.
constexpr int kPrimitivesPerLine = 16;

// Holds references only, so the document and the stream must outlive the printer. The sets of
// shown ids and libraries grow over its whole life, which makes one printer good for one tree.
class TreePrinter {
public:
    TreePrinter(const nrbf::Document& document, std::ostream& out) : document_(document), out_(out) {}

    // Continues a line the caller has begun, so `indent` is the depth of that line and members go
    // one level deeper. The id must be one the document holds.
    void Object(nrbf::ObjectId id, int indent) {
        const nrbf::Object* object = document_.Find(id);
        out_ << "#" << id;
        // The id is recorded before its members are visited. An object that refers back to itself,
        // directly or through others, therefore ends in a short back reference instead of endless
        // recursion.
        if (!shown_.insert(id).second) {
            out_ << " (shown above)\n";
            return;
        }
        if (const auto* cls = std::get_if<nrbf::ClassObject>(object)) {
            out_ << " " << engine::PrintableText(cls->name);
            // A library is named once; later classes of it would only repeat it.
            if (!cls->library.empty() && librariesShown_.insert(cls->library).second)
                out_ << " [" << engine::PrintableText(cls->library) << "]";
            out_ << "\n";
            for (const nrbf::Member& member : cls->members) {
                Indent(indent + 1);
                out_ << engine::PrintableText(member.name) << ": ";
                Value(member.value, indent + 1);
            }
        } else if (const auto* array = std::get_if<nrbf::ArrayObject>(object)) {
            Array(*array, indent);
        } else {
            out_ << " String \"" << engine::PrintableText(std::get<nrbf::StringObject>(*object).text) << "\"\n";
        }
    }

private:
    void Indent(int indent) { out_ << std::string(2 * indent, ' '); }

    // Each branch ends the line that the member name or element index began. Only a reference uses
    // `indent`: with the root at 0, its members sit at 1 and the members of an object they refer
    // to at 2.
    void Value(const nrbf::Value& value, int indent) {
        if (std::holds_alternative<nrbf::Null>(value))
            out_ << "null\n";
        else if (const auto* primitive = std::get_if<nrbf::Primitive>(&value))
            out_ << nrbf::PrimitiveTypeName(primitive->type) << " " << primitive->ToString() << "\n";
        else
            Object(std::get<nrbf::ObjectRef>(value).id, indent);
    }

    static std::string ElementName(const nrbf::TypeInfo& type) {
        switch (type.kind) {
            case nrbf::BinaryType::Primitive:
                return std::string(nrbf::PrimitiveTypeName(type.primitive));
            case nrbf::BinaryType::String:
                return "String";
            case nrbf::BinaryType::Object:
                return "Object";
            case nrbf::BinaryType::SystemClass:
            case nrbf::BinaryType::Class:
                return engine::PrintableText(type.className);
            case nrbf::BinaryType::ObjectArray:
                return "Object[]";
            case nrbf::BinaryType::StringArray:
                return "String[]";
            case nrbf::BinaryType::PrimitiveArray:
                return std::string(nrbf::PrimitiveTypeName(type.primitive)) + "[]";
        }
        // Reached by a kind that has no case above, so the array is still printed under some name.
        return "?";
    }

    void Array(const nrbf::ArrayObject& array, int indent) {
        out_ << " " << ElementName(array.element) << "[" << array.length << "]\n";
        // Primitive elements are packed into rows and labelled by their position in `items`. Every
        // item must hold a Primitive here, since std::get throws on anything else.
        if (array.element.kind == nrbf::BinaryType::Primitive) {
            for (std::size_t i = 0; i < array.items.size(); ++i) {
                if (i % kPrimitivesPerLine == 0) {
                    // The break goes before each row except the first, so the last row is closed
                    // after the loop, and an empty array prints no blank line.
                    if (i) out_ << "\n";
                    Indent(indent + 1);
                    out_ << "[" << i << "]:";
                }
                out_ << " " << std::get<nrbf::Primitive>(array.items[i].value).ToString();
            }
            if (!array.items.empty()) out_ << "\n";
            return;
        }
        for (const nrbf::ArrayItem& item : array.items) {
            Indent(indent + 1);
            out_ << "[" << item.index << "]: ";
            Value(item.value, indent + 1);
        }
        // Elements missing from `items` are reported as one count, which is why the others print
        // their own index. A length of 10 with 7 items gives "(3 null)". The subtraction is
        // unsigned and relies on `items` never being longer than the length.
        const std::size_t nulls = static_cast<std::size_t>(array.length) - array.items.size();
        if (nulls) {
            Indent(indent + 1);
            out_ << "(" << nulls << " null)\n";
        }
    }

    const nrbf::Document& document_;
    std::ostream& out_;
    std::set<nrbf::ObjectId> shown_;
    std::set<std::string> librariesShown_;
};

// Every move is followed by a space, the last one too; an empty list gives an empty string.
std::string Moves(const std::vector<core::Move>& moves) {
    std::string text;
    for (const core::Move& move : moves) text += move.ToMoveString() + " ";
    return text;
}

template <class T>
std::string Box(const std::optional<T>& value) {
    // A missing value gets its own word, so it can't be mistaken for a stored 0 or false.
    if (!value) return "nothing";
    // Without this branch a bool would go to std::to_string and print as 1 or 0.
    if constexpr (std::is_same_v<T, bool>)
        return *value ? "true" : "false";
    else
        return std::to_string(*value);
}

// Reports a shape that failed to decode; true when it decoded.
template <class T>
bool Decoded(const engine::Result<T>& decoded, std::ostream& out) {
    if (!decoded) out << "damaged: " << engine::PrintableText(decoded.error()) << "\n";
    return static_cast<bool>(decoded);
}

}  // namespace

void PrintTree(const nrbf::Document& document, std::ostream& out) {
    TreePrinter(document, out).Object(document.root, 0);
}

shell::StoredFileKind KindOfRoot(const nrbf::Document& document) {
    using Kind = shell::StoredFileKind;
    const auto* root = document.Root<nrbf::ClassObject>();
    // A root that is an array or a string has no class name to judge by.
    if (!root) return Kind::Unknown;
    const std::string& name = root->name;
    if (name == "LevelData") return Kind::SavedLevel;
    // Only the start is compared because the rest of a generic name describes the type argument's
    // assembly. The comma closes the argument's own name, so a list of some "MoveSet" would not
    // match.
    if (name.starts_with("System.Collections.Generic.List`1[[Move,")) return Kind::ShuffleFile;
    if (name.starts_with("System.Collections.Generic.List`1[[System.Int32,")) return Kind::ProgressList;
    if (name == "UserData") return Kind::LegacyUserData;
    if (name == "Setting") return Kind::LegacySetting;
    if (name == "System.Int32") return Kind::Number;
    return Kind::Unknown;
}

// Each branch decodes before it prints, so a file that fails leaves only the "damaged" line and
// none of its values.
bool PrintStoredShape(shell::StoredFileKind kind, std::span<const std::uint8_t> bytes, std::ostream& out) {
    using Kind = shell::StoredFileKind;
    if (kind == Kind::SavedLevel) {
        const auto data = shell::DecodeLevelData(bytes);
        if (!Decoded(data, out)) return false;
        const core::LevelData& level = *data;
        // The move list holds the shuffle's moves first and later ones after them: 30 moves with a
        // shuffle count of 20 leave 10 made afterwards.
        out << "saved level " << level.mLevelNumber << ": " << level.mUserMoveList.size()
            << " moves, the first " << level.mDisruptMoveCount << " from the shuffle; time "
            << level.mTimeSaved << " s; best time " << level.mBestTime << " s, best moves "
            << level.mBestMoves << "\nmoves: " << Moves(level.mUserMoveList) << "\n";
    } else if (kind == Kind::ShuffleFile) {
        const auto moves = shell::DecodeMoveList(bytes);
        if (!Decoded(moves, out)) return false;
        out << moves->size() << " moves: " << Moves(*moves) << "\n";
    } else if (kind == Kind::ProgressList) {
        const auto values = shell::DecodeIntList(bytes);
        if (!Decoded(values, out)) return false;
        out << values->size() << " numbers:";
        for (std::int32_t value : *values) out << " " << value;
        out << "\n";
    } else if (kind == Kind::Number) {
        const auto value = shell::DecodeInt(bytes);
        if (!Decoded(value, out)) return false;
        out << "number " << *value << "\n";
    } else if (kind == Kind::LegacyUserData) {
        const auto data = shell::DecodeUserData(bytes);
        if (!Decoded(data, out)) return false;
        const shell::StoredUserData& d = *data;
        out << "hints " << Box(d.mHints) << ", practice size " << Box(d.mPracticeMapSize)
            << ", practice picture from assets " << Box(d.mPracticeLevelImageIsFromAsset)
            << ", practice level " << Box(d.mPracticeLevelNumber) << ", tutorial passed "
            << Box(d.mBeginnerPassed) << "\n";
    } else if (kind == Kind::LegacySetting) {
        const auto setting = shell::DecodeSetting(bytes);
        if (!Decoded(setting, out)) return false;
        const shell::StoredSetting& s = *setting;
        out << "music " << Box(s.mMusicStatus) << ", sound " << Box(s.mSoundStatus) << ", 123ABC overlay "
            << Box(s.mShowABC123) << "\n";
    }
    // Also reached by a kind with no branch above, such as Unknown; nothing is printed for it and
    // it doesn't count as damaged.
    return true;
}

}  // namespace tools
