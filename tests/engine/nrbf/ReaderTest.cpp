/*
 * Builds streams byte by byte with StreamBytes, hands them to nrbf::Read and checks either the
 * resulting document or the error text. Valid streams are checked by starting at the root object
 * and following references through Get and Find. Damaged ones come from a table that pairs each
 * stream with a fragment of the expected message. The last tests pin the nesting limit, counted
 * the same way whether objects sit inside each other or are linked by id.
 */
#include <gtest/gtest.h>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace {

namespace nrbf = engine::nrbf;

// SystemClassWithMembersAndTypes "Box" with one Int32 member "v".
StreamBytes& IntBox(StreamBytes& s, std::int32_t id, std::int32_t value) {
    // Layout after the record byte 4: object id, class name, member count, member names, one kind
    // byte per member (0 for a primitive), the primitive type (8 for Int32), then the values.
    return s.U8(4).I32(id).Str("Box").I32(1).Str("v").U8(0).U8(8).I32(value);
}

TEST(NrbfReader, TakesReferencesBackAndForwardWithAnyIds) {
    // The array comes before the list that refers to it, the root is not #1, and a
    // list item is an object further on.
    StreamBytes s;
    // The three elements are a reference to #900, which has not been read yet, a null (10) and a
    // typed primitive (8) holding an Int32 (8) of -7.
    s.Header(70).ObjectArray(-3, 3).Ref(900).U8(10).U8(8).U8(8).I32(-7);
    // The kind bytes of both members come first (5 object array, 0 primitive), then the extra type
    // byte that the primitive needs, and after those the two values: the reference to #-3 and the
    // size 2.
    s.U8(4).I32(70).Str("List").I32(2).Str("_items").Str("_size").U8(5).U8(0).U8(8).Ref(-3).I32(2);
    IntBox(s, 900, 42).End();

    const auto read = nrbf::Read(s.bytes);
    ASSERT_TRUE(read) << read.error();
    const nrbf::Document& doc = *read;
    const auto* list = doc.Root<nrbf::ClassObject>();
    ASSERT_NE(list, nullptr);
    const auto* items = doc.Get<nrbf::ArrayObject>(list->Find("_items")->value);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->length, 3);
    const auto* box = doc.Get<nrbf::ClassObject>(items->At(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Find("v")->value, nrbf::Value{nrbf::Primitive::Int32(42)});
    EXPECT_EQ(items->At(1), nrbf::Value{nrbf::Null{}});
    EXPECT_EQ(items->At(2), nrbf::Value{nrbf::Primitive::Int32(-7)});
}

TEST(NrbfReader, TakesInlineObjectsAndLibrariesDeclaredOnTheWay) {
    // How the formatter nests value types: the inner object sits in the member, with
    // a negative id, and its library record comes just before it.
    StreamBytes s;
    s.Header().Library(2, "Outer, Version=1.0.0.0");
    // Two members of kind object (2) and string (1), then library id 2. The values follow in
    // member order, so the next object in the stream is "inner" and the one after it is "name".
    s.U8(5).I32(1).Str("Holder").I32(2).Str("inner").Str("name").U8(2).U8(1).I32(2);
    // A library record is not itself a value: the reader has to store it and go on to the class
    // record that fills the member.
    s.Library(3, "Inner, Version=2.0.0.0")
        .U8(5)
        .I32(-4)
        .Str("Cell")
        .I32(1)
        .Str("x")
        .U8(0)
        .U8(8)
        .I32(3)
        .I32(5);
    // The Cell is complete after its single Int32, so this string belongs to the Holder again.
    s.U8(6).I32(5).Str("seven");
    s.End();

    const auto read = nrbf::Read(s.bytes);
    ASSERT_TRUE(read) << read.error();
    const nrbf::Document& doc = *read;
    const auto* holder = doc.Root<nrbf::ClassObject>();
    ASSERT_NE(holder, nullptr);
    // The outer object must keep its own library although another one was declared while it was
    // being read.
    EXPECT_EQ(holder->library, "Outer, Version=1.0.0.0");
    const auto* cell = doc.Get<nrbf::ClassObject>(holder->Find("inner")->value);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->library, "Inner, Version=2.0.0.0");
    EXPECT_EQ(cell->Find("x")->value, nrbf::Value{nrbf::Primitive::Int32(5)});
    const auto* name = doc.Get<nrbf::StringObject>(holder->Find("name")->value);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "seven");
}

TEST(NrbfReader, HugeNullRunsCostNoMemory) {
    // A valid stream of 25 bytes may claim two billion null elements.
    StreamBytes s;
    s.Header().ObjectArray(1, 0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End();
    const auto read = nrbf::Read(s.bytes);
    ASSERT_TRUE(read) << read.error();
    const auto* array = read->Root<nrbf::ArrayObject>();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->length, 0x7FFFFFFF);
    // Nulls are represented by absence: items holds the elements that are set, and At answers Null
    // for an index without an entry.
    EXPECT_TRUE(array->items.empty());
    EXPECT_EQ(array->At(0x7FFFFFFE), nrbf::Value{nrbf::Null{}});
}

// One row of the table below: a label for the trace, the stream, and a fragment that the error
// must contain. Both pointers refer to string literals, so nothing has to free them.
struct Damaged {
    const char* name;
    StreamBytes stream;
    const char* error;
};

std::vector<Damaged> DamagedStreams() {
    // Header returns a reference into the temporary, but the deduced return type drops the
    // reference, so each call hands out its own copy to append to.
    auto header = [] { return StreamBytes{}.Header(); };
    std::vector<Damaged> cases;
    cases.push_back({"empty", {}, "ends early"});
    cases.push_back(
        {"not a stream", StreamBytes{}.U8(5).I32(1), "does not begin with a SerializedStreamHeader"});
    cases.push_back({"wrong version", StreamBytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0),
                     "unsupported stream version 2.0"});
    cases.push_back({"unknown record", header().U8(99), "record unknown (99)"});
    cases.push_back({"value record at top level", header().U8(8).U8(8).I32(1),
                     "MemberPrimitiveTyped (8) where an object"});
    cases.push_back({"method call", header().U8(21), "MethodCall (21) where an object"});
    cases.push_back({"untyped members", header().U8(3).I32(1).Str("A").I32(0).I32(2),
                     "ClassWithMembers (3) is not supported"});
    // A run of two nulls would fill more than the one member, so runs are accepted as array
    // elements but not as member values.
    cases.push_back({"null run as a member",
                     header().U8(4).I32(1).Str("A").I32(1).Str("m").U8(2).U8(13).U8(2).End(),
                     "ObjectNullMultiple256 (13) where a value"});
    cases.push_back(
        {"end inside an object", header().ObjectArray(1, 2).U8(10).End(), "MessageEnd (11) where a value"});
    cases.push_back({"no end record", header().ObjectArray(1, 0), "ends early"});
    cases.push_back(
        {"bytes after the end", header().ObjectArray(1, 0).End().U8(0), "1 bytes after the end record"});
    cases.push_back({"missing root", StreamBytes{}.Header(5).ObjectArray(1, 0).End(),
                     "root object #5 is not in the stream"});
    // Lengths are stored seven bits per byte, lowest first. Four bytes of 0xFF give 28 one bits
    // and 0x07 adds three, which makes 31 ones, or 2147483647.
    cases.push_back({"string longer than the stream",
                     header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07),
                     "string of 2147483647 bytes but only 0 remain"});
    // With 0x7F as the fifth byte the length would have 35 bits, so it must be refused before it
    // is squeezed into a 32-bit number.
    cases.push_back({"string length beyond 31 bits",
                     header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F),
                     "does not fit 31 bits"});
    cases.push_back(
        {"absurd member count", header().U8(4).I32(1).Str("A").I32(0x7FFFFFFF), "member count 2147483647"});
    cases.push_back(
        {"negative member count", header().U8(4).I32(1).Str("A").I32(-1), "member count -1 is negative"});
    // 0x40000000 values of 4 bytes are 2^32 bytes, a product that wraps to 0 in 32 bits, so this
    // also covers the arithmetic of the length check.
    cases.push_back({"absurd primitive array", header().U8(15).I32(1).I32(0x40000000).U8(8).I32(1),
                     "array of 1073741824 Int32 values is longer than the stream"});
    cases.push_back({"negative array length", header().ObjectArray(1, -2), "array length -2 is negative"});
    cases.push_back({"null run past the array", header().ObjectArray(1, 3).U8(13).U8(4).End(),
                     "a run of 4 nulls overruns"});
    cases.push_back({"empty null run", header().ObjectArray(1, 3).U8(13).U8(0).End(), "null run of 0"});
    cases.push_back(
        {"bad primitive type", header().U8(15).I32(1).I32(1).U8(4).I32(0).End(), "invalid primitive type 4"});
    cases.push_back({"bad member type", header().U8(4).I32(1).Str("A").I32(1).Str("m").U8(8).End(),
                     "invalid member type 8"});
    cases.push_back({"rectangular array", header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End(),
                     "unsupported array shape 2 of rank 2"});
    cases.push_back({"unknown library", header().U8(5).I32(1).Str("A").I32(0).I32(7).End(),
                     "library id 7 was never defined"});
    cases.push_back(
        {"library defined twice", header().Library(2, "x").Library(2, "y"), "library id 2 defined twice"});
    cases.push_back(
        {"class by id without a class", header().U8(1).I32(1).I32(9).End(), "ClassWithId refers to a class"});
    cases.push_back({"object id used twice", header().ObjectArray(1, 0).ObjectArray(1, 0).End(),
                     "object id 1 used twice"});
    // The second array is the first one's element. Its parent is still being read, so an id has to
    // count as used before the object is finished.
    cases.push_back({"nested object reuses its parent's id",
                     header().ObjectArray(1, 1).ObjectArray(1, 0).End(), "object id 1 used twice"});
    // References may point forward, so a missing target cannot be reported until the stream has
    // been read further.
    cases.push_back({"dangling reference", header().ObjectArray(1, 1).Ref(8).End(),
                     "refers to #8, which the stream does not hold"});
    cases.push_back({"object refers to itself", header().ObjectArray(1, 1).Ref(1).End(),
                     "reference cycle through object #1"});
    cases.push_back({"two objects refer to each other",
                     header().ObjectArray(1, 1).Ref(2).ObjectArray(2, 1).Ref(1).End(), "reference cycle"});
    // 0xE2 opens a three-byte UTF-8 character and the stream stops after two. In the next case
    // 0xFF can never begin one.
    cases.push_back({"truncated char", header().U8(15).I32(1).I32(1).U8(3).U8(0xE2).U8(0x82), "ends early"});
    cases.push_back(
        {"invalid char", header().U8(15).I32(1).I32(1).U8(3).U8(0xFF).End(), "invalid UTF-8 character"});
    return cases;
}

TEST(NrbfReader, RefusesDamagedStreamsWithTheReason) {
    for (const Damaged& c : DamagedStreams()) {
        SCOPED_TRACE(c.name);
        const auto read = nrbf::Read(c.stream.bytes);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
        // rfind with position 0 looks at the very start and nowhere else, so this means "begins
        // with": each message has to open with the byte offset.
        EXPECT_EQ(read.error().rfind("at byte ", 0), 0u) << read.error();
    }
}

// Arrays nested `levels` deep, inline (each inside its parent) or by reference.
std::vector<std::uint8_t> Chain(int levels, bool inlined) {
    // With inlined set, the next array record is itself the single element of the one before.
    // Otherwise that element is a reference and the arrays stand side by side at top level. The
    // last array is empty and ends the chain; levels = 1 gives just that one.
    StreamBytes s;
    s.Header();
    for (int id = 1; id < levels; ++id) {
        s.ObjectArray(id, 1);
        if (!inlined) s.Ref(id + 1);
    }
    s.ObjectArray(levels, 0).End();
    return s.bytes;
}

TEST(NrbfReader, CapsNestingInlineAndByReference) {
    for (bool inlined : {true, false}) {
        SCOPED_TRACE(inlined ? "inline" : "by reference");
        // Exactly kMaxDepth levels must still be read and one more must fail, so both sides of the
        // limit are held for both layouts.
        EXPECT_TRUE(nrbf::Read(Chain(nrbf::kMaxDepth, inlined)));
        const auto deep = nrbf::Read(Chain(nrbf::kMaxDepth + 1, inlined));
        EXPECT_FALSE(deep);
        EXPECT_NE(deep.error().find("nested deeper than 64"), std::string::npos) << deep.error();
    }
}

TEST(NrbfReader, ChainsThroughObjectsAlreadyWalkedCountFully) {
    // The chain #1 .. #64 is walked first (lowest ids), on its own within the cap;
    // the root #500 in front of it makes it one too deep.
    StreamBytes s;
    // The root plus the 64 arrays make 65 levels. A depth check that skips objects it has already
    // visited, without adding the depth found below them, would see two levels here and let the
    // stream through.
    s.Header(500).ObjectArray(500, 1).Ref(1);
    for (int id = 1; id < nrbf::kMaxDepth; ++id) s.ObjectArray(id, 1).Ref(id + 1);
    s.ObjectArray(nrbf::kMaxDepth, 0).End();
    const auto read = nrbf::Read(s.bytes);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error().find("nested deeper"), std::string::npos) << read.error();
}

}  // namespace
