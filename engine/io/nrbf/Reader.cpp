/*
 * Turns the bytes of one binary object stream into a Document, or into an Error that names a byte
 * offset. Parse moves a single cursor from front to back; ReadObject picks the layout from the
 * record code, and ReadClass and ReadArray go through ReadRecordValue for values that are records
 * themselves, which may lead back to ReadObject. Libraries and class descriptions are kept by id
 * as they are met, because later records name them only by that id. Inline nesting is limited
 * while reading, but references stay unresolved until the end record, when CheckGraph tests them.
 * A broken rule throws ParseError, which Read catches.
 */
#include "engine/io/nrbf/Reader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/io/nrbf/Wire.h"

namespace engine::nrbf {
namespace {

using wire::Record;

// Carries a failure out of any depth of nested reads straight to Read. Many checks save the offset
// before they read a field, so that the message points at its first byte and not past it; the
// checks on the finished graph have no such place and give the length of the stream.
struct ParseError {
    std::size_t offset;
    std::string message;
};

// What a class record says about its members before their values. The two vectors run in parallel:
// ReadClassMeta fills both to the same length, and ReadClass indexes them together.
struct ClassMeta {
    std::string name;
    std::string library;
    std::vector<std::string> names;
    std::vector<TypeInfo> types;
};

// A value read where a record stands: one value, or a run of nulls inside an array.
struct RecordValue {
    // Holds Null whenever nullCount is above zero, so ReadArray does not look at it then.
    Value value;
    // Zero means that value counts as it stands, even when it is the Null of a class member. In an
    // array a single null is reported as 1, so ReadArray treats it as a run of one and stores
    // nothing.
    std::int32_t nullCount = 0;
};

// Good for one stream only: Parse moves the document out and the cursor is not rewound. The bytes
// are viewed, not copied, so they must outlive the parser, while the document owns copies of all
// its text and does not depend on them.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Document Parse() {
        const std::size_t start = pos_;
        if (U8() != static_cast<std::uint8_t>(Record::SerializedStreamHeader))
            Fail(start, "not a binary object stream: it does not begin with a SerializedStreamHeader record");
        // The root is named before any object has been read, so whether it exists can be tested
        // only after the end record.
        document_.root = I32();
        I32();  // header id: only remoting headers use it
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion)
            Fail(start, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

        // A library or a class description must stand before its first use, since both are looked
        // up at once; an object may come after the references to it. The id that ReadObject
        // returns is not needed here, because the object is already stored in the document.
        for (;;) {
            const std::size_t at = pos_;
            const std::uint8_t code = U8();
            if (code == static_cast<std::uint8_t>(Record::MessageEnd)) break;
            if (code == static_cast<std::uint8_t>(Record::BinaryLibrary)) {
                ReadLibrary();
            } else if (IsObjectRecord(code)) {
                ReadObject(code, at, 1);
            } else {
                Fail(at, Describe(code) + " where an object or the end record was expected");
            }
        }
        if (pos_ != bytes_.size())
            Fail(pos_, std::to_string(bytes_.size() - pos_) + " bytes after the end record");
        if (!document_.Find(document_.root))
            Fail(pos_, "the root object #" + std::to_string(document_.root) + " is not in the stream");
        // Must wait until all objects are in, because a reference may point forward to an object
        // that is read later.
        CheckGraph();
        // A plain return of a member would copy the whole graph, hence the explicit move.
        return std::move(document_);
    }

private:
    // Being noreturn lets callers use a looked-up iterator right after their check, and lets
    // ReadObject end in a failing default without returning an id.
    [[noreturn]] static void Fail(std::size_t offset, std::string message) {
        throw ParseError{offset, std::move(message)};
    }

    static std::string Describe(std::uint8_t code) {
        return "record " + std::string(wire::RecordName(code)) + " (" + std::to_string(code) + ")";
    }

    // Also true for the two class records without member types. ReadObject refuses those itself,
    // so they are reported as unsupported and not as misplaced.
    static bool IsObjectRecord(std::uint8_t code) {
        switch (static_cast<Record>(code)) {
            case Record::ClassWithId:
            case Record::SystemClassWithMembers:
            case Record::ClassWithMembers:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes:
            case Record::BinaryObjectString:
            case Record::BinaryArray:
            case Record::ArraySinglePrimitive:
            case Record::ArraySingleObject:
            case Record::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // Cannot wrap below zero, because the cursor moves only after a check that the bytes are
    // there.
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares with what is left instead of adding count to the cursor, a sum that a huge count
    // could overflow.
    void Need(std::size_t count) const {
        if (count > Remaining())
            Fail(pos_, "the stream ends early: " + std::to_string(count) + " more bytes needed");
    }

    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }

    // Assembles count bytes, lowest first: 01 02 gives 0x0201, or 513. Each byte is widened to 64
    // bits before the shift, because the shift reaches 56 for the eighth byte. A count above 8
    // would shift too far, and PayloadSize never asks for more.
    std::uint64_t Bits(std::size_t count) {
        Need(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += count;
        return value;
    }

    // The value passes through the unsigned 32-bit type so that the sign survives: FF FF FF FF
    // becomes -1.
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

    // For sizes, where a negative number would turn into a huge one once cast to size_t. Zero is
    // accepted, so empty classes and arrays can be read.
    std::int32_t Count(const char* what) {
        const std::size_t at = pos_;
        const std::int32_t value = I32();
        if (value < 0) Fail(at, std::string(what) + " " + std::to_string(value) + " is negative");
        return value;
    }

    // Length prefix: 7 bits a byte, low bits first, at most five bytes.
    std::string String() {
        // Worked example: AC 02 gives 0x2C from the first byte, whose high bit says that more
        // follows, then 2 shifted left by 7, so 44 + 256 = 300.
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t byte = U8();
            // Four bytes supply 28 bits, so the fifth may add only 3. The mask also covers the
            // continuation bit, which is what ends the loop after five bytes at the latest.
            if (i == 4 && (byte & 0xF8)) Fail(at, "string length does not fit 31 bits");
            length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
            if (!(byte & 0x80)) break;
        }
        // Tested before the string is built, so a false length cannot cause a large allocation.
        if (length > Remaining())
            Fail(at, "string of " + std::to_string(length) + " bytes but only " +
                         std::to_string(Remaining()) + " remain");
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // Lets through only codes that have a payload, so Payload never meets Null or String.
    PrimitiveType PayloadType() {
        const std::size_t at = pos_;
        const std::uint8_t code = U8();
        if (!wire::IsPayloadType(code)) Fail(at, "invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    // Reads the bare value without a type code; the caller knows the type from a class
    // description, an array header or the code just before it.
    Primitive Payload(PrimitiveType type) {
        Primitive value;
        value.type = type;
        if (type == PrimitiveType::Decimal) {
            value.text = String();
        } else if (type == PrimitiveType::Char) {
            // One character in UTF-8: its lead byte gives the length.
            Need(1);
            const std::size_t at = pos_;
            // The leading bits select the size: 0x41 is a single byte, 0xC3 starts two, 0xE2 three
            // and 0xF0 four. A continuation byte such as 0x80 matches no pattern, gives 0 and is
            // refused.
            const std::uint8_t lead = bytes_[pos_];
            const std::size_t size = lead < 0x80           ? 1
                                     : (lead >> 5) == 0x6  ? 2
                                     : (lead >> 4) == 0xE  ? 3
                                     : (lead >> 3) == 0x1E ? 4
                                                           : 0;
            if (size == 0) Fail(at, "invalid UTF-8 character");
            Need(size);
            value.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
            pos_ += size;
        } else {
            value.bits = Bits(wire::PayloadSize(type));
        }
        return value;
    }

    // The cursor stands just behind the record code. An id may be defined once only; emplace
    // leaves the first name in place and reports the clash.
    void ReadLibrary() {
        const std::size_t at = pos_;
        const std::int32_t id = I32();
        std::string name = String();
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(at, "library id " + std::to_string(id) + " defined twice");
    }

    // The caller passes the offset of the id, since the cursor is already past it here.
    const std::string& Library(std::size_t at, std::int32_t id) const {
        const auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail(at, "library id " + std::to_string(id) + " was never defined");
        return it->second;
    }

    // Reads the detail that follows a type byte: a primitive code, a class name, or a class name
    // with a library id. The last four kinds have none and consume nothing.
    TypeInfo ReadTypeInfo(BinaryType kind) {
        TypeInfo type;
        type.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = PayloadType();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class: {
                type.className = String();
                // Saved in a statement of its own, because the order in which the arguments of the
                // call below are evaluated is not fixed.
                const std::size_t at = pos_;
                type.library = Library(at, I32());
                break;
            }
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::size_t at = pos_;
        const std::uint8_t code = U8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(at, "invalid member type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    // ClassInfo then MemberTypeInfo (and, for a game class, its library).
    ClassMeta ReadClassMeta(bool withLibrary) {
        ClassMeta meta;
        meta.name = String();
        // The test below compares with half the remaining bytes: with 19 bytes left, 19 / 2 is 9,
        // so a count of 10 is refused before any name is read.
        const std::int32_t count = Count("member count");
        // Every member needs at least a name length and a type byte.
        if (static_cast<std::size_t>(count) > Remaining() / 2)
            Fail(pos_, "member count " + std::to_string(count) + " exceeds what the stream can hold");
        for (std::int32_t i = 0; i < count; ++i) meta.names.push_back(String());
        // The stream holds all names, then all type bytes, then the details of those types that
        // have some. Hence the separate loops: reading the kind and detail of one member together
        // would take the bytes out of order.
        std::vector<BinaryType> kinds;
        for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
        for (BinaryType kind : kinds) meta.types.push_back(ReadTypeInfo(kind));
        if (withLibrary) {
            const std::size_t at = pos_;
            meta.library = Library(at, I32());
        }
        return meta;
    }

    // Takes the id before the object's content is read, so that a nested object
    // cannot claim it as well.
    std::map<ObjectId, Object>::iterator Reserve(std::size_t at, ObjectId id) {
        // The new entry holds an empty ClassObject until the caller assigns the real content.
        // Iterators of a std::map survive later insertions, so the caller can keep its slot while
        // nested objects are added.
        auto [it, inserted] = document_.objects.try_emplace(id);
        if (!inserted) Fail(at, "object id " + std::to_string(id) + " used twice");
        return it;
    }

    // Reads the rest of an object record, whose code the caller has consumed, stores the object
    // and returns its id. The offset of that code is passed in for messages. Depth is 1 at the top
    // level and grows by one for each inline object, which bounds the recursion.
    ObjectId ReadObject(std::uint8_t code, std::size_t at, int depth) {
        if (depth > kMaxDepth) Fail(at, "objects nested deeper than " + std::to_string(kMaxDepth));
        switch (static_cast<Record>(code)) {
            case Record::BinaryObjectString: {
                const ObjectId id = I32();
                auto slot = Reserve(at, id);
                slot->second = StringObject{String()};
                return id;
            }
            case Record::ClassWithId: {
                const ObjectId id = I32();
                const std::size_t metaAt = pos_;
                // The second id is that of an earlier object whose record carried the full
                // description, not an id of the class itself.
                const auto meta = metas_.find(I32());
                if (meta == metas_.end())
                    Fail(metaAt, "ClassWithId refers to a class that was not described before");
                return ReadClass(at, id, meta->second, depth);
            }
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes: {
                const ObjectId id = I32();
                ClassMeta meta =
                    ReadClassMeta(code == static_cast<std::uint8_t>(Record::ClassWithMembersAndTypes));
                // Stored before the members are read, so that a nested object of the same class
                // can already refer to it by ClassWithId. ReadClass holds this reference while
                // nested classes add their own entries, which is sound because a std::map does not
                // move its elements.
                const ClassMeta& stored = metas_.insert_or_assign(id, std::move(meta)).first->second;
                return ReadClass(at, id, stored, depth);
            }
            case Record::ArraySinglePrimitive: {
                const ObjectId id = I32();
                // Read into a local first: as arguments of one call, the length and the type code
                // could be read in either order.
                const std::int32_t length = Count("array length");
                return ReadArray(at, id, length, TypeInfo::Of(PayloadType()), depth);
            }
            case Record::ArraySingleObject:
            case Record::ArraySingleString: {
                const ObjectId id = I32();
                const std::int32_t length = Count("array length");
                const bool objects = code == static_cast<std::uint8_t>(Record::ArraySingleObject);
                return ReadArray(at, id, length,
                                 TypeInfo::Kind(objects ? BinaryType::Object : BinaryType::String), depth);
            }
            case Record::BinaryArray: {
                const ObjectId id = I32();
                const std::size_t shapeAt = pos_;
                const std::uint8_t shape = U8();
                const std::int32_t rank = I32();
                // Offsets and further dimensions would add more fields after the rank, so other
                // shapes are refused before the length is read.
                if (shape != static_cast<std::uint8_t>(wire::ArrayShape::Single) || rank != 1)
                    Fail(shapeAt, "unsupported array shape " + std::to_string(shape) + " of rank " +
                                      std::to_string(rank) + " (only single-dimension arrays are read)");
                const std::int32_t length = Count("array length");
                const TypeInfo element = ReadTypeInfo(ReadBinaryType());
                return ReadArray(at, id, length, element, depth);
            }
            default:
                Fail(at, Describe(code) + " is not supported: streams without member types are not read");
        }
    }

    // Builds the object aside and moves it into its slot at the end. The reserved id already
    // exists in between, and a member that refers to it is caught as a cycle by CheckGraph.
    ObjectId ReadClass(std::size_t at, ObjectId id, const ClassMeta& meta, int depth) {
        auto slot = Reserve(at, id);
        ClassObject object;
        object.name = meta.name;
        object.library = meta.library;
        object.members.reserve(meta.names.size());
        for (std::size_t i = 0; i < meta.names.size(); ++i) {
            // A member declared primitive has its bare payload here with no record code in front;
            // other kinds begin with a record.
            Value value = meta.types[i].kind == BinaryType::Primitive
                              ? Value{Payload(meta.types[i].primitive)}
                              : ReadRecordValue(depth, false).value;
            object.members.push_back({meta.names[i], meta.types[i], std::move(value)});
        }
        slot->second = std::move(object);
        return id;
    }

    // Handles all array records once their header is read. Primitive elements are packed payloads,
    // and other elements are records that may include runs of nulls.
    ObjectId ReadArray(std::size_t at, ObjectId id, std::int32_t length, const TypeInfo& element, int depth) {
        auto slot = Reserve(at, id);
        ArrayObject array;
        array.element = element;
        array.length = length;
        if (element.kind == BinaryType::Primitive) {
            // Char and Decimal report size 0 but take at least one byte each, so 1 is the lower
            // bound and also avoids a division by zero. For ten Int32 values with 39 bytes left,
            // 39 / 4 is 9 and the array is refused.
            const std::size_t size = std::max<std::size_t>(wire::PayloadSize(element.primitive), 1);
            if (static_cast<std::size_t>(length) > Remaining() / size)
                Fail(at, "array of " + std::to_string(length) + " " +
                             std::string(PrimitiveTypeName(element.primitive)) +
                             " values is longer than the stream");
            array.items.reserve(length);
            for (std::int32_t i = 0; i < length; ++i) array.items.push_back({i, Payload(element.primitive)});
        } else {
            // The length is not compared with the remaining bytes here, because five bytes of null
            // run can cover any number of elements. Nothing is reserved for it either; each stored
            // element has used up at least one byte of input.
            for (std::int32_t i = 0; i < length;) {
                const std::size_t itemAt = pos_;
                RecordValue item = ReadRecordValue(depth, true);
                // Written as a subtraction so that it cannot overflow. With length 5 and i at 3,
                // two places are left, so a run of 3 is refused.
                if (item.nullCount > length - i)
                    Fail(itemAt, "a run of " + std::to_string(item.nullCount) +
                                     " nulls overruns the array of length " + std::to_string(length));
                if (item.nullCount > 0) {
                    i += item.nullCount;
                } else {
                    array.items.push_back({i, std::move(item.value)});
                    ++i;
                }
            }
        }
        slot->second = std::move(array);
        return id;
    }

    // A member or element that is written as a record of its own. Library records may
    // stand in front of it: the formatter writes one just before its first use.
    RecordValue ReadRecordValue(int depth, bool inArray) {
        // Goes round again only after a library record; the other cases return or fail.
        for (;;) {
            const std::size_t at = pos_;
            const std::uint8_t code = U8();
            switch (static_cast<Record>(code)) {
                case Record::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case Record::ObjectNull:
                    return {Null{}, inArray ? 1 : 0};
                case Record::ObjectNullMultiple256:
                case Record::ObjectNullMultiple: {
                    // A class member holds exactly one value, so a run makes no sense there and
                    // falls through to the failure below the switch.
                    if (!inArray) break;
                    const std::int32_t count =
                        code == static_cast<std::uint8_t>(Record::ObjectNullMultiple256) ? U8() : I32();
                    // A run of zero would be returned as an ordinary null value and stored as an
                    // element, and a negative one would break the index.
                    if (count <= 0) Fail(at, "null run of " + std::to_string(count));
                    return {Null{}, count};
                }
                case Record::MemberReference:
                    // The target may not have been read yet, so the id is taken as it is and left
                    // to CheckGraph.
                    return {ObjectRef{I32()}, 0};
                case Record::MemberPrimitiveTyped: {
                    const PrimitiveType type = PayloadType();
                    return {Payload(type), 0};
                }
                default:
                    // An object written in place becomes a reference like any other: its content
                    // goes into the document under its own id.
                    if (IsObjectRecord(code)) return {ObjectRef{ReadObject(code, at, depth + 1)}, 0};
                    break;
            }
            Fail(at, Describe(code) + " where a value was expected");
        }
    }

    // Collects direct references only, in order and with duplicates. A string has none, so out
    // stays empty for it.
    static void AppendRefs(const Object& object, std::vector<ObjectId>& out) {
        auto add = [&](const Value& value) {
            if (const auto* ref = std::get_if<ObjectRef>(&value)) out.push_back(ref->id);
        };
        if (const auto* cls = std::get_if<ClassObject>(&object)) {
            for (const Member& member : cls->members) add(member.value);
        } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
            for (const ArrayItem& item : array->items) add(item.value);
        }
    }

    // Every reference must land on an object, and no chain may loop back on itself or
    // run deeper than kMaxDepth. Iterative, so a hostile graph cannot exhaust the stack.
    void CheckGraph() const {
        constexpr int kOnPath = -1;
        // An entry with a positive value is finished and is not walked again, so shared objects
        // cost one visit. For 1 -> 2 -> 3 the heights are 3, 2 and 1.
        std::map<ObjectId, int> height;  // objects on the longest chain below, kOnPath while being walked
        // One object on the current path. next is the child to look at after this, and below is
        // the greatest height among the children finished so far.
        struct Frame {
            ObjectId id;
            std::vector<ObjectId> children;
            std::size_t next = 0;
            int below = 0;
        };
        // Starts from each object and not just from the root, so parts that the root does not
        // reach are held to the same rules.
        for (const auto& [start, ignored] : document_.objects) {
            if (height.contains(start)) continue;
            std::vector<Frame> path;
            auto enter = [&](ObjectId id) {
                height[id] = kOnPath;
                Frame frame{id, {}, 0, 0};
                // at throws an exception that Read does not catch, so the existence of a child has
                // to be tested before enter is called.
                AppendRefs(document_.objects.at(id), frame.children);
                path.push_back(std::move(frame));
            };
            auto tooDeep = [&](int chain) {
                if (chain > kMaxDepth)
                    Fail(bytes_.size(), "objects nested deeper than " + std::to_string(kMaxDepth));
            };
            enter(start);
            while (!path.empty()) {
                // This reference is invalid once enter has pushed a frame, because the vector may
                // reallocate. Nothing below uses it after that call.
                Frame& top = path.back();
                if (top.next == top.children.size()) {
                    // All children are finished, so the height is one more than the highest of
                    // them, or 1 for an object without references. It is then handed up to the
                    // parent.
                    const int done = top.below + 1;
                    height[top.id] = done;
                    path.pop_back();
                    if (!path.empty()) path.back().below = std::max(path.back().below, done);
                    continue;
                }
                const ObjectId child = top.children[top.next++];
                if (!document_.Find(child))
                    Fail(bytes_.size(), "object #" + std::to_string(top.id) + " refers to #" +
                                            std::to_string(child) + ", which the stream does not hold");
                const auto known = height.find(child);
                if (known == height.end()) {
                    // Adds one for the child, which is not on the path yet.
                    tooDeep(static_cast<int>(path.size()) + 1);
                    enter(child);
                } else if (known->second == kOnPath) {
                    // Meeting an object that is still on the path closes a loop; an object that
                    // refers to itself is the shortest case.
                    Fail(bytes_.size(), "reference cycle through object #" + std::to_string(child));
                } else {
                    // The chain is the path so far plus the known height under the child: 60
                    // objects on the path and a height of 5 make 65, over the limit of 64.
                    tooDeep(static_cast<int>(path.size()) + known->second);
                    top.below = std::max(top.below, known->second);
                }
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    Document document_;
    // Library ids are looked up apart from object ids, so the same number in both is not a clash.
    std::map<std::int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record carried the description.
    std::map<ObjectId, ClassMeta> metas_;
};

}  // namespace

// Only ParseError becomes an Error; other exceptions, such as a failed allocation, pass through to
// the caller.
Result<Document> Read(std::span<const std::uint8_t> bytes) {
    try {
        return Parser(bytes).Parse();
    } catch (const ParseError& error) {
        return Error{"at byte " + std::to_string(error.offset) + ": " + error.message};
    }
}

}  // namespace engine::nrbf
