/*
 * Implements the value model for decoded data: typed primitives, objects with named members,
 * arrays stored by index, and a document that finds objects by id. A primitive pairs a type tag
 * with either raw bits or text, and the tag decides how the bits are read. The typed accessors
 * check the tag and do not convert between types. Lookups report absence through a null pointer or
 * a Null value instead of failing.
 */
#include "engine/io/nrbf/Model.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace engine::nrbf {
namespace {

// Moves the value's sign bit to bit 63, then shifts back so that it fills the upper bits. With one
// byte, 0xFF is shifted by 56 both ways and gives -1, while 0x7F gives 127. The byte count must be
// from 1 to 8, as 0 would shift by the full width.
std::int64_t SignExtend(std::uint64_t bits, int byteCount) {
    const int shift = 64 - 8 * byteCount;
    return static_cast<std::int64_t>(bits << shift) >> shift;
}

template <class T>
std::string Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the length comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace

// The views point at string literals and stay valid for the whole run.
std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached when the tag holds a number outside the enumeration, for instance one cast from
    // input.
    return "Unknown";
}

Primitive Primitive::Int32(std::int32_t value) {
    // Going through the unsigned 32-bit type keeps the upper half of the bits zero: -1 is stored
    // as 0xFFFFFFFF and not as 64 set bits.
    return {PrimitiveType::Int32, static_cast<std::uint32_t>(value), {}};
}

Primitive Primitive::Boolean(bool value) {
    return {PrimitiveType::Boolean, value ? 1u : 0u, {}};
}

Primitive Primitive::Single(float value) {
    // Copies the bit pattern instead of converting the number, so negative zero and not-a-number
    // survive. 1.0f is stored as 0x3F800000.
    return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value), {}};
}

std::optional<std::int32_t> Primitive::AsInt32() const {
    if (type != PrimitiveType::Int32) return std::nullopt;
    // Reverses the cast made by Int32: the low 32 bits 0xFFFFFFFF become -1 again. Narrower
    // integer types give no value here, even though they would fit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

std::optional<bool> Primitive::AsBoolean() const {
    if (type != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

std::optional<float> Primitive::AsSingle() const {
    if (type != PrimitiveType::Single) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

std::string Primitive::ToString() const {
    switch (type) {
        case PrimitiveType::Boolean:
            return bits ? "true" : "false";
        case PrimitiveType::SByte:
            return std::to_string(SignExtend(bits, 1));
        case PrimitiveType::Int16:
            return std::to_string(SignExtend(bits, 2));
        case PrimitiveType::Int32:
            return std::to_string(SignExtend(bits, 4));
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            // A time span is printed as its plain signed count, without a unit.
            return std::to_string(SignExtend(bits, 8));
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            // Printed as they are, so for the narrower types the bits above their width must be
            // zero.
            return std::to_string(bits);
        case PrimitiveType::Single:
            return Shortest(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        case PrimitiveType::Double:
            return Shortest(std::bit_cast<double>(bits));
        // Ticks in the low 62 bits, the kind (unspecified, UTC, local) in the top two.
        case PrimitiveType::DateTime:
            // For example, 0x4000000000000005 prints as "ticks 5 kind 1".
            return "ticks " + std::to_string(bits & 0x3FFF'FFFF'FFFF'FFFFull) + " kind " +
                   std::to_string(bits >> 62);
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::String:
            // These types carry their value in `text`; the bits are not consulted.
            return text;
        case PrimitiveType::Null:
            return "null";
    }
    return {};
}

// Searches in order, so the first of several members with the same name wins. The pointer refers
// into `members` and must not be kept across changes to it.
const Member* ClassObject::Find(std::string_view memberName) const {
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == memberName; });
    return it == members.end() ? nullptr : &*it;
}

// A binary search, so the items must be sorted by ascending index. Gaps read as Null: with items
// at 0 and 5, asking for 3 lands on 5, whose index differs, and asking for 6 runs off the end.
Value ArrayObject::At(std::int32_t index) const {
    const auto it = std::lower_bound(items.begin(), items.end(), index,
                                     [](const ArrayItem& item, std::int32_t i) { return item.index < i; });
    if (it == items.end() || it->index != index) return Null{};
    return it->value;
}

// An unknown id gives a null pointer, which callers must check. A found object still belongs to
// the document.
const Object* Document::Find(ObjectId id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

}  // namespace engine::nrbf
