/*
 * Writes a Document as one binary object stream. Run schedules the root and then empties a queue:
 * writing an object schedules the classes and arrays it refers to, so they follow later at the top
 * level and the depth of the graph costs no recursion. Objects are renumbered in the order they
 * are met, and libraries draw from the same counter. A library record cannot stand inside another
 * record, so the libraries that a record names are written before it begins.
 */
#include "engine/io/nrbf/Writer.h"

#include <deque>
#include <map>
#include <string>

#include "engine/io/nrbf/Wire.h"

namespace engine::nrbf {
namespace {

using wire::Record;

// Serves one run, since Run moves the output away. The document is held by reference and must stay
// alive and unchanged until Run returns.
class Emitter {
public:
    explicit Emitter(const Document& document) : document_(document) {}

    std::vector<std::uint8_t> Run() {
        Put(Record::SerializedStreamHeader);
        // The header holds the id of the root, which is therefore scheduled first and becomes 1,
        // whatever its id in the document.
        I32(Schedule(document_.root));
        I32(wire::kHeaderId);
        I32(wire::kMajorVersion);
        I32(wire::kMinorVersion);
        // Writing an object may add to the queue, so the loop ends only when no new object turns
        // up.
        while (!queue_.empty()) {
            const ObjectId id = queue_.front();
            queue_.pop_front();
            WriteTopLevel(id);
        }
        Put(Record::MessageEnd);
        return std::move(out_);
    }

private:
    // The description last compared against for ClassWithId; streamId is the object whose record
    // carries it in full.
    struct Meta {
        std::int32_t streamId;
        std::vector<std::string> names;
        std::vector<TypeInfo> types;
    };

    void Put(Record record) { out_.push_back(static_cast<std::uint8_t>(record)); }
    void U8(std::uint8_t value) { out_.push_back(value); }
    // Lowest byte first, the mirror of the reader: 513 in two bytes gives 01 02.
    void Bits(std::uint64_t value, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void I32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }
    // For 300 the low seven bits are 0x2C and 2 remains, so AC 02 is written. The loop tests at
    // its end so that an empty string still gets its single zero byte.
    void String(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length ? (low | 0x80) : low);
        } while (length);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // The layout follows the type passed in, not the one in value. Null stands for a missing value
    // and gives a default that keeps the payload well formed: "0" for Decimal, one zero byte for
    // Char, and zero bits for the rest.
    void Payload(PrimitiveType type, const Primitive* value) {
        if (type == PrimitiveType::Decimal) {
            String(value ? value->text : "0");
        } else if (type == PrimitiveType::Char) {
            if (value && !value->text.empty())
                out_.insert(out_.end(), value->text.begin(), value->text.end());
            else
                U8(0);
        } else {
            Bits(value ? value->bits : 0, wire::PayloadSize(type));
        }
    }

    // Returns the stream id of an object and queues it at the first call only, so that shared
    // objects and cycles are written once. The counter moves only when the id is really taken.
    std::int32_t Schedule(ObjectId id) {
        const auto [it, inserted] = streamIds_.try_emplace(id, nextId_ + 1);
        if (inserted) {
            ++nextId_;
            queue_.push_back(id);
        }
        return it->second;
    }

    // Writes the library record at the first use of a name and only returns the id after that. The
    // first call for a name must therefore not happen in the middle of another record.
    std::int32_t Library(const std::string& name) {
        const auto [it, inserted] = libraryIds_.try_emplace(name, nextId_ + 1);
        if (inserted) {
            ++nextId_;
            Put(Record::BinaryLibrary);
            I32(it->second);
            String(name);
        }
        return it->second;
    }

    void LibraryOf(const TypeInfo& type) {
        if (type.kind == BinaryType::Class) Library(type.library);
    }

    // The formatter names the library of a member's object before the record of the
    // object that holds it; for a null member, the library of the declared type.
    void LibraryOfMember(const Member& member) {
        if (member.type.kind == BinaryType::Primitive || member.type.kind == BinaryType::String) return;
        const Object* target = nullptr;
        if (const auto* ref = std::get_if<ObjectRef>(&member.value)) target = document_.Find(ref->id);
        // A reference to an object that the document does not hold names no library; WriteValue
        // writes it as a null.
        if (!target) {
            if (std::holds_alternative<Null>(member.value)) LibraryOf(member.type);
        } else if (const auto* cls = std::get_if<ClassObject>(target)) {
            if (!cls->library.empty()) Library(cls->library);
        } else if (const auto* array = std::get_if<ArrayObject>(target)) {
            LibraryOf(array->element);
        }
    }

    void WriteTypeInfo(const TypeInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                I32(Library(type.library));
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }

    // Order matters: libraries first, then the class record or a reference to an earlier one, then
    // the member values without any header.
    void WriteClass(std::int32_t streamId, const ClassObject& object) {
        if (!object.library.empty()) Library(object.library);
        for (const Member& member : object.members) LibraryOfMember(member);

        Meta meta{streamId, {}, {}};
        for (const Member& member : object.members) {
            meta.names.push_back(member.name);
            meta.types.push_back(member.type);
        }
        // The line break keeps name and library apart, so that "ab" with "c" and "a" with "bc"
        // give different keys.
        const std::string key = object.name + "\n" + object.library;
        const auto known = metas_.find(key);
        // Objects of one class may differ in their members, so names and types must match before
        // the short form is used; the reader takes both from the earlier description.
        if (known != metas_.end() && known->second.names == meta.names && known->second.types == meta.types) {
            Put(Record::ClassWithId);
            I32(streamId);
            I32(known->second.streamId);
        } else {
            // Makes sure the libraries of declared types are out before the record begins. The
            // Library calls inside it then find their names and just return ids.
            for (const TypeInfo& type : meta.types) LibraryOf(type);
            Put(object.library.empty() ? Record::SystemClassWithMembersAndTypes
                                       : Record::ClassWithMembersAndTypes);
            I32(streamId);
            String(object.name);
            I32(static_cast<std::int32_t>(object.members.size()));
            for (const std::string& name : meta.names) String(name);
            for (const TypeInfo& type : meta.types) U8(static_cast<std::uint8_t>(type.kind));
            for (const TypeInfo& type : meta.types) WriteTypeInfo(type);
            if (!object.library.empty()) I32(Library(object.library));
            // Keeps the first description of a class. If a later object has other members, it is
            // written in full each time and the stored entry stays.
            metas_.try_emplace(key, std::move(meta));
        }
        for (const Member& member : object.members) {
            // Matches the split in ReadClass: a bare payload for a member declared primitive, a
            // record for the others. A value that is not a Primitive yields the default payload.
            if (member.type.kind == BinaryType::Primitive)
                Payload(member.type.primitive, std::get_if<Primitive>(&member.value));
            else
                WriteValue(member.value);
        }
    }

    // Items must be in ascending order of index and lie within the length, because next only moves
    // forward in both loops.
    void WriteArray(std::int32_t streamId, const ArrayObject& array) {
        LibraryOf(array.element);
        if (array.element.kind == BinaryType::Primitive) {
            Put(Record::ArraySinglePrimitive);
            I32(streamId);
            I32(array.length);
            U8(static_cast<std::uint8_t>(array.element.primitive));
            // Packed payloads have no notation for a gap, so missing indexes are filled with
            // defaults. Length 5 with items at 1 and 3 gives default, item, default, item,
            // default.
            std::int32_t next = 0;
            for (const ArrayItem& item : array.items) {
                for (; next < item.index; ++next) Payload(array.element.primitive, nullptr);
                Payload(array.element.primitive, std::get_if<Primitive>(&item.value));
                ++next;
            }
            for (; next < array.length; ++next) Payload(array.element.primitive, nullptr);
            return;
        }
        if (array.element.kind == BinaryType::Object || array.element.kind == BinaryType::String) {
            Put(array.element.kind == BinaryType::Object ? Record::ArraySingleObject
                                                         : Record::ArraySingleString);
            I32(streamId);
            I32(array.length);
        } else {
            Put(Record::BinaryArray);
            I32(streamId);
            U8(static_cast<std::uint8_t>(wire::ArrayShape::Single));
            I32(1);
            I32(array.length);
            U8(static_cast<std::uint8_t>(array.element.kind));
            WriteTypeInfo(array.element);
        }
        std::int32_t next = 0;
        for (const ArrayItem& item : array.items) {
            // An explicit null is skipped without moving next, so it joins the run in front of the
            // following item.
            if (std::holds_alternative<Null>(item.value)) continue;
            // With length 10 and items at 2 and 3, this writes a run of 2, the first item,
            // nothing, the second item, and finally a run of 6 after the loop.
            Nulls(item.index - next);
            WriteValue(item.value);
            next = item.index + 1;
        }
        Nulls(array.length - next);
    }

    // Picks the shortest record for a run. One byte can count up to 255, so 256 is the first
    // length that needs the four-byte form. Zero writes nothing, as between neighbouring items.
    void Nulls(std::int32_t count) {
        if (count <= 0) return;
        if (count == 1) {
            Put(Record::ObjectNull);
        } else if (count < 256) {
            Put(Record::ObjectNullMultiple256);
            U8(static_cast<std::uint8_t>(count));
        } else {
            Put(Record::ObjectNullMultiple);
            I32(count);
        }
    }

    // Strings go inline where first met and by reference after; classes and arrays
    // always by reference, written later from the queue.
    void WriteValue(const Value& value) {
        if (const auto* primitive = std::get_if<Primitive>(&value)) {
            Put(Record::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(primitive->type));
            Payload(primitive->type, primitive);
            return;
        }
        const auto* ref = std::get_if<ObjectRef>(&value);
        const Object* target = ref ? document_.Find(ref->id) : nullptr;
        if (!target) {
            Put(Record::ObjectNull);
            return;
        }
        if (const auto* text = std::get_if<StringObject>(target)) {
            // Takes an id without going through Schedule, because a queued string would be written
            // a second time at the top level.
            const auto [it, inserted] = streamIds_.try_emplace(ref->id, nextId_ + 1);
            if (inserted) {
                ++nextId_;
                WriteString(it->second, *text);
                return;
            }
            Put(Record::MemberReference);
            I32(it->second);
            return;
        }
        Put(Record::MemberReference);
        // The id is known before the object is written, so the reference may point forward in the
        // stream.
        I32(Schedule(ref->id));
    }

    void WriteString(std::int32_t streamId, const StringObject& text) {
        Put(Record::BinaryObjectString);
        I32(streamId);
        String(text.text);
    }

    // Ids reach the queue only through Schedule, so the lookup finds an entry. A string arrives
    // here only as the root, since WriteValue puts other strings inline.
    void WriteTopLevel(ObjectId id) {
        const std::int32_t streamId = streamIds_.at(id);
        const Object* object = document_.Find(id);
        if (!object) return;
        if (const auto* cls = std::get_if<ClassObject>(object))
            WriteClass(streamId, *cls);
        else if (const auto* array = std::get_if<ArrayObject>(object))
            WriteArray(streamId, *array);
        else
            WriteString(streamId, std::get<StringObject>(*object));
    }

    const Document& document_;
    std::vector<std::uint8_t> out_;
    // The last id given out, shared by objects and libraries so that no number is used for both.
    std::int32_t nextId_ = 0;
    std::map<ObjectId, std::int32_t> streamIds_;
    std::map<std::string, std::int32_t> libraryIds_;
    std::map<std::string, Meta> metas_;
    std::deque<ObjectId> queue_;
};

}  // namespace

// The Emitter lives only for this call, so ids, libraries and class descriptions start afresh for
// each document.
std::vector<std::uint8_t> Write(const Document& document) {
    return Emitter(document).Run();
}

}  // namespace engine::nrbf
