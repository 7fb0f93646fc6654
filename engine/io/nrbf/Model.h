#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The object graph of a binary object serializer stream (MS-NRBF): classes with
// typed members, single-dimension arrays and strings, linked by object ids.
namespace engine::nrbf {

using ObjectId = std::int32_t;

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

std::string_view PrimitiveTypeName(PrimitiveType type);

// One primitive value. Fixed-size kinds keep their little-endian payload in `bits`;
// Char keeps its UTF-8 bytes and Decimal its invariant text in `text`.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    static Primitive Int32(std::int32_t value);
    static Primitive Boolean(bool value);
    static Primitive Single(float value);

    std::optional<std::int32_t> AsInt32() const;
    std::optional<bool> AsBoolean() const;
    std::optional<float> AsSingle() const;
    // Decimal text of any kind, as the dump tool shows it.
    std::string ToString() const;

    bool operator==(const Primitive&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

struct ObjectRef {
    ObjectId id = 0;
    bool operator==(const ObjectRef&) const = default;
};

// A member or array element: nothing, an inline primitive, or an object of the graph.
using Value = std::variant<Null, Primitive, ObjectRef>;

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class

    static TypeInfo Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeInfo ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static TypeInfo AnyObject() { return {}; }
    // A kind that needs no more detail: String, Object, ObjectArray, StringArray.
    static TypeInfo Kind(BinaryType kind) { return {kind, PrimitiveType::Null, {}, {}}; }

    bool operator==(const TypeInfo&) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

struct ClassObject {
    std::string name;
    std::string library;  // empty for a system class
    std::vector<Member> members;

    const Member* Find(std::string_view memberName) const;
};

struct ArrayItem {
    ArrayItem() = default;
    ArrayItem(std::int32_t itemIndex, Value itemValue) : index(itemIndex), value(std::move(itemValue)) {}

    std::int32_t index = 0;
    Value value;
};

// Only the elements that are not null are kept, by ascending index, so a long run
// of nulls costs nothing however large the array claims to be.
struct ArrayObject {
    TypeInfo element;
    std::int32_t length = 0;
    std::vector<ArrayItem> items;

    Value At(std::int32_t index) const;
};

struct StringObject {
    std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Document {
    ObjectId root = 1;
    std::map<ObjectId, Object> objects;

    const Object* Find(ObjectId id) const;
    // The object a value refers to, when it is one of type T.
    template <class T>
    const T* Get(const Value& value) const {
        const auto* ref = std::get_if<ObjectRef>(&value);
        const Object* object = ref ? Find(ref->id) : nullptr;
        return object ? std::get_if<T>(object) : nullptr;
    }
    template <class T>
    const T* Root() const {
        return Get<T>(ObjectRef{root});
    }
};

}  // namespace engine::nrbf
