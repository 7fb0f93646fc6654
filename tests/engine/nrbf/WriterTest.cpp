/*
 * Checks the writer in two ways: through the reader, and against bytes written out by hand. The
 * first test builds a document with many kinds of value, writes it, reads it back, and then
 * compares both the second writing and the members themselves. The second test fixes the exact
 * record chosen for a run of nulls, which a round trip could not show, since the reader accepts
 * several encodings of the same run.
 */
#include <gtest/gtest.h>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace {

namespace nrbf = engine::nrbf;

// Numbers are given as their raw bit pattern, so extreme values need no conversion. Char and
// Decimal carry their value in text instead and leave the bits at 0.
nrbf::Primitive Raw(nrbf::PrimitiveType type, std::uint64_t bits, std::string text = {}) {
    return {type, bits, std::move(text)};
}

// One of every primitive kind, strings shared between members, arrays of every
// record kind the writer picks, and null runs of each encoding.
nrbf::Document Everything() {
    using P = nrbf::PrimitiveType;
    nrbf::Document doc;
    doc.root = 10;
    std::vector<nrbf::Member> members;
    // Narrow signed types keep their pattern in the low bits: Int16 0xFFFE is -2 and SByte 0x80 is
    // -128, so a wrong sign extension would show. The Decimal is text, which lets its trailing
    // zero survive.
    const std::vector<nrbf::Primitive> primitives = {Raw(P::Boolean, 1),
                                                     Raw(P::Byte, 200),
                                                     Raw(P::Char, 0, "\xC3\xA9"),
                                                     Raw(P::Decimal, 0, "-12.50"),
                                                     Raw(P::Double, 0x400921FB54442D18ull),
                                                     Raw(P::Int16, 0xFFFE),
                                                     Raw(P::Int32, 0x80000000u),
                                                     Raw(P::Int64, 0x8000000000000000ull),
                                                     Raw(P::SByte, 0x80),
                                                     nrbf::Primitive::Single(-0.5f),
                                                     Raw(P::TimeSpan, 1234),
                                                     Raw(P::DateTime, 0x4000000000000123ull),
                                                     Raw(P::UInt16, 65535),
                                                     Raw(P::UInt32, 0xFFFFFFFFu),
                                                     Raw(P::UInt64, ~0ull)};
    for (const nrbf::Primitive& p : primitives)
        members.push_back(
            {"typed" + std::string(nrbf::PrimitiveTypeName(p.type)), nrbf::TypeInfo::Of(p.type), p});
    // Declared as any object, so the Int32 type has to travel with the value, unlike in the typed
    // members above, where the class record states it.
    members.push_back({"boxed", nrbf::TypeInfo::AnyObject(), nrbf::Primitive::Int32(-9)});
    // This member and the next refer to the same string under different declared types. After
    // reading they must still share one object.
    members.push_back({"text", nrbf::TypeInfo::Kind(nrbf::BinaryType::String), nrbf::ObjectRef{20}});
    members.push_back({"sameText", nrbf::TypeInfo::AnyObject(), nrbf::ObjectRef{20}});
    members.push_back({"objects", nrbf::TypeInfo::Kind(nrbf::BinaryType::ObjectArray), nrbf::ObjectRef{30}});
    members.push_back({"texts", nrbf::TypeInfo::Kind(nrbf::BinaryType::StringArray), nrbf::ObjectRef{40}});
    members.push_back({"doubles", nrbf::TypeInfo::ArrayOf(P::Double), nrbf::ObjectRef{50}});
    members.push_back({"nothing", nrbf::TypeInfo::Class("Cell", "Lib, Version=3.0.0.0"), nrbf::Null{}});
    doc.objects[10] = nrbf::ClassObject{"Everything", "Lib, Version=3.0.0.0", members};
    doc.objects[20] = nrbf::StringObject{"h\xC3\xA9llo"};
    // Three of 600 elements are set and the gaps are nulls. Without the last item the runs are 1
    // (index 0), 255 (2 to 256) and 342 (258 to 599), which covers the single null, the one-byte
    // count and the four-byte count.
    doc.objects[30] = nrbf::ArrayObject{
        nrbf::TypeInfo::AnyObject(),
        600,
        {{1, nrbf::Primitive::Boolean(true)}, {257, nrbf::ObjectRef{20}}, {513, nrbf::ObjectRef{10}}}};
    doc.objects[40] =
        nrbf::ArrayObject{nrbf::TypeInfo::Kind(nrbf::BinaryType::String), 2, {{1, nrbf::ObjectRef{60}}}};
    doc.objects[50] = nrbf::ArrayObject{nrbf::TypeInfo::Of(P::Double),
                                        2,
                                        {{0, Raw(P::Double, 0x3FF0000000000000ull)}, {1, Raw(P::Double, 0)}}};
    doc.objects[60] = nrbf::StringObject{""};
    return doc;
}

TEST(NrbfWriter, WhatItWritesReadsBackTheSame) {
    const nrbf::Document doc = Everything();
    const std::vector<std::uint8_t> bytes = nrbf::Write(doc);
    // A cycle (the array refers back to the root) is written fine but is not read:
    // drop it and compare the rest.
    nrbf::Document acyclic = doc;
    // Takes off the entry at index 513, the one that refers to the root. The length stays 600, so
    // its place becomes part of the final null run.
    std::get<nrbf::ArrayObject>(acyclic.objects[30]).items.pop_back();
    const std::vector<std::uint8_t> acyclicBytes = nrbf::Write(acyclic);
    EXPECT_FALSE(nrbf::Read(bytes));

    const auto read = nrbf::Read(acyclicBytes);
    ASSERT_TRUE(read) << read.error();
    // Writing the result again and comparing bytes covers the whole document at once, including
    // ids and object order. The checks below then make sure that reader and writer do not merely
    // share the same mistake.
    EXPECT_EQ(nrbf::Write(*read), acyclicBytes);

    const auto* root = read->Root<nrbf::ClassObject>();
    ASSERT_NE(root, nullptr);
    const auto* source = std::get_if<nrbf::ClassObject>(&acyclic.objects[10]);
    ASSERT_EQ(root->members.size(), source->members.size());
    for (std::size_t i = 0; i < root->members.size(); ++i) {
        SCOPED_TRACE(root->members[i].name);
        EXPECT_EQ(root->members[i].type, source->members[i].type);
        // References are left out here; the ones of interest are followed below.
        if (std::holds_alternative<nrbf::Primitive>(source->members[i].value)) {
            EXPECT_EQ(root->members[i].value, source->members[i].value);
        }
    }
    // Both members name the one string object.
    EXPECT_EQ(root->Find("text")->value, root->Find("sameText")->value);
    const auto* objects = read->Get<nrbf::ArrayObject>(root->Find("objects")->value);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->length, 600);
    EXPECT_EQ(objects->At(1), nrbf::Value{nrbf::Primitive::Boolean(true)});
    // Index 257 lies behind the run of 255 nulls, so a miscounted run would shift this string to
    // another place.
    EXPECT_EQ(read->Get<nrbf::StringObject>(objects->At(257))->text, "h\xC3\xA9llo");
}

TEST(NrbfWriter, BatchesNullRunsAsTheFormatterDoes) {
    struct Case {
        std::int32_t nulls;
        StreamBytes record;
    };
    // The boundaries of the three encodings: one null is a bare record 10, 2 to 255 use record 13
    // with a byte count, and 256 no longer fits a byte and needs record 14 with an Int32.
    const Case cases[] = {
        {1, StreamBytes{}.U8(10)},
        {2, StreamBytes{}.U8(13).U8(2)},
        {255, StreamBytes{}.U8(13).U8(255)},
        {256, StreamBytes{}.U8(14).I32(256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        nrbf::Document doc;
        // The only element set is the last one, so all nulls form a single run in front of it: for
        // 2 nulls the array has length 3 and its item at index 2.
        doc.objects[1] = nrbf::ArrayObject{
            nrbf::TypeInfo::AnyObject(), c.nulls + 1, {{c.nulls, nrbf::Primitive::Int32(1)}}};
        StreamBytes expected;
        // The document's root was not set, so this also relies on its default being 1, the same as
        // Header's.
        expected.Header().ObjectArray(1, c.nulls + 1);
        expected.bytes.insert(expected.bytes.end(), c.record.bytes.begin(), c.record.bytes.end());
        // The closing element in full: typed primitive (8), type Int32 (8), value 1, then the end
        // record.
        expected.U8(8).U8(8).I32(1).End();
        EXPECT_EQ(nrbf::Write(doc), expected.bytes);
    }
}

}  // namespace
