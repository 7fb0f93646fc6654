/*
 * Answers three questions about the codes in a stream: what a record is called, how many bytes a
 * primitive takes, and whether a code may stand for a primitive payload. The functions keep no
 * state. Reader and writer both take their sizes from here, so a change to one size alters what is
 * read and what is written together.
 */
#include "engine/io/nrbf/Wire.h"

namespace engine::nrbf::wire {

// Takes the raw byte so that codes outside the enum can be named in messages too. The enum has a
// fixed underlying type, so the cast is valid for any byte, and a code such as 18 matches no case
// and ends at "unknown". The names are literals, so the view stays valid.
std::string_view RecordName(std::uint8_t record) {
    switch (static_cast<Record>(record)) {
        case Record::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case Record::ClassWithId:
            return "ClassWithId";
        case Record::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case Record::ClassWithMembers:
            return "ClassWithMembers";
        case Record::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case Record::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case Record::BinaryObjectString:
            return "BinaryObjectString";
        case Record::BinaryArray:
            return "BinaryArray";
        case Record::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case Record::MemberReference:
            return "MemberReference";
        case Record::ObjectNull:
            return "ObjectNull";
        case Record::MessageEnd:
            return "MessageEnd";
        case Record::BinaryLibrary:
            return "BinaryLibrary";
        case Record::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case Record::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case Record::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case Record::ArraySingleObject:
            return "ArraySingleObject";
        case Record::ArraySingleString:
            return "ArraySingleString";
        case Record::MethodCall:
            return "MethodCall";
        case Record::MethodReturn:
            return "MethodReturn";
    }
    return "unknown";
}

// A result of 0 does not mean an empty payload: Char and Decimal carry their own length, and
// callers handle them before they use this size.
std::size_t PayloadSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Null:
        case PrimitiveType::String:
            return 0;
    }
    // Reached only by a value that is no enumerator, which a cast can produce.
    return 0;
}

// Meant to be called before a byte is cast to PrimitiveType. Code 4 has no enumerator, and 17 and
// 18 are Null and String, which have no payload.
bool IsPayloadType(std::uint8_t code) {
    if (code < 1 || code > 16 || code == 4) return false;
    return true;
}

}  // namespace engine::nrbf::wire
