#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/nrbf/Model.h"

// Record kinds and payload sizes shared by the reader and the writer.
namespace engine::nrbf::wire {

enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5
};

std::string_view RecordName(std::uint8_t record);

// Bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and for kinds
// that never appear as a primitive payload (Null, String, unknown codes).
std::size_t PayloadSize(PrimitiveType type);
bool IsPayloadType(std::uint8_t code);

constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

}  // namespace engine::nrbf::wire
