/*
 * Tests the binary form in which levels, move lists, numbers, user data and settings are stored.
 * Good values are encoded and decoded again and must come back equal. For bad streams, a good one
 * is parsed into its object graph, changed in one place and written out again, so that the stream
 * stays well formed and the record decoder has to find the fault. The last test cuts streams short
 * and expects the underlying reader to refuse them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "shell/StoredRecords.h"

namespace {

constexpr auto kRow = core::BlockMoveDirection::Enum_Horizontal;
constexpr auto kColumn = core::BlockMoveDirection::Enum_Verticle;

namespace nrbf = engine::nrbf;
using Bytes = std::vector<std::uint8_t>;

// Works for any type that can be compared, given its encoder and decoder. The ASSERT leaves only
// this helper, so the caller goes on to its next value.
template <class T, class Encode, class Decode>
void ExpectRoundTrip(const T& value, Encode encode, Decode decode) {
    const auto decoded = decode(encode(value));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, value);
}

// Makes varied moves that are the same every run. The first number runs from 0 to 80 and starts
// again, the direction switches between the values 1 and 2, and the offset grows from 1 to 8 with
// every second one negative. So the first moves are {0, 1, 1}, {1, 2, -2} and {2, 1, 3}.
std::vector<core::Move> ManyMoves(int count) {
    std::vector<core::Move> moves;
    for (int i = 0; i < count; ++i) moves.push_back(
            {i % 81, static_cast<core::BlockMoveDirection>(1 + i % 2), (i % 2 ? -1 : 1) * (1 + i % 8)});
    return moves;
}

TEST(StoredRecords, EveryShapeRoundTrips) {
    core::LevelData level;
    level.mLevelNumber = 25;
    level.mUserMoveList = ManyMoves(1000);
    level.mTimeSaved = 1234.5f;
    level.mBestTime = 0.125f;
    level.mBestMoves = 81;
    level.mDisruptMoveCount = 81;
    ExpectRoundTrip(level, shell::EncodeLevelData, shell::DecodeLevelData);
    // A record in which nothing was set must be storable too.
    ExpectRoundTrip(core::LevelData{}, shell::EncodeLevelData, shell::DecodeLevelData);

    // 3 and 5 items sit in item arrays of 4 and 8.
    for (int count : {0, 1, 3, 5, 1000}) {
        SCOPED_TRACE(count);
        ExpectRoundTrip(ManyMoves(count), shell::EncodeMoveList, shell::DecodeMoveList);
    }
    // Nothing, an unsorted list that must keep its order, both ends of the number range, and a
    // list long enough for its storage to have grown many times.
    for (const std::vector<std::int32_t>& values : {std::vector<std::int32_t>{},
                                                    {3, 1, 2},
                                                    {INT_MIN, -1, 0, 1, INT_MAX},
                                                    std::vector<std::int32_t>(1000, 7)}) {
        SCOPED_TRACE(values.size());
        ExpectRoundTrip(values, shell::EncodeIntList, shell::DecodeIntList);
    }
    for (std::int32_t seed : {0, 1001, INT_MIN, INT_MAX})
        ExpectRoundTrip(seed, shell::EncodeInt, shell::DecodeInt);

    ExpectRoundTrip(shell::StoredUserData{}, shell::EncodeUserData, shell::DecodeUserData);
    // Members without a value must come back without one, not as zero or false. The other members
    // are set, so mixing them up would be noticed.
    ExpectRoundTrip(shell::StoredUserData{-3, std::nullopt, true, 64, std::nullopt}, shell::EncodeUserData,
                    shell::DecodeUserData);
    ExpectRoundTrip(shell::StoredSetting{}, shell::EncodeSetting, shell::DecodeSetting);
    ExpectRoundTrip(shell::StoredSetting{false, std::nullopt, true}, shell::EncodeSetting,
                    shell::DecodeSetting);
}

// A good stream with one thing broken in its object graph.
Bytes Broken(const Bytes& good, const std::function<void(nrbf::Document&)>& breakIt) {
    // The edit works on a parsed copy, so the good stream can be used again for the next case.
    auto read = nrbf::Read(good);
    EXPECT_TRUE(read) << read.error();
    breakIt(*read);
    return nrbf::Write(*read);
}

// Follows a reference to the object it names. The result lies inside the document, so a change
// made through it ends up in the written stream. A value that is not a reference throws and fails
// the test.
nrbf::ClassObject& Class(nrbf::Document& doc, const nrbf::Value& value) {
    return std::get<nrbf::ClassObject>(doc.objects.at(std::get<nrbf::ObjectRef>(value).id));
}

nrbf::ClassObject& Root(nrbf::Document& doc) {
    return Class(doc, nrbf::ObjectRef{doc.root});
}

// Find hands out a pointer to const. Casting that away is allowed here because the object was
// passed in as one that may be changed. The name must be that of a member the object has.
nrbf::Member& MemberOf(nrbf::ClassObject& object, std::string_view name) {
    return *const_cast<nrbf::Member*>(object.Find(name));
}

// A list keeps its items in a separate array object and its count in _size, which is why a test
// can make the two disagree.
nrbf::ArrayObject& Items(nrbf::Document& doc, nrbf::ClassObject& list) {
    return std::get<nrbf::ArrayObject>(
        doc.objects.at(std::get<nrbf::ObjectRef>(MemberOf(list, "_items").value).id));
}

// Turns a decoder into a function that gives its error text. A stream that is accepted gives
// "decoded", which matches none of the expected texts, so a wrong acceptance fails as well.
template <class Decode>
std::function<std::string(const Bytes&)> ErrorOf(Decode decode) {
    return [decode](const Bytes& bytes) {
        const auto decoded = decode(bytes);
        return decoded ? std::string("decoded") : decoded.error();
    };
}

TEST(StoredRecords, RefuseStreamsOfTheWrongShape) {
    // Two moves, so that a case can break one and leave the other whole.
    const Bytes level = shell::EncodeLevelData({3, {{1, kRow, 1}, {2, kColumn, 2}}, 1.0f, 0.0f, 0, 2});
    const Bytes moves = shell::EncodeMoveList({{1, kRow, 1}, {2, kColumn, 2}});
    const Bytes ints = shell::EncodeIntList({4, 5});
    const Bytes user = shell::EncodeUserData({1, 3, true, 1, false});
    const auto levelError = ErrorOf(shell::DecodeLevelData);
    const auto movesError = ErrorOf(shell::DecodeMoveList);
    const auto intsError = ErrorOf(shell::DecodeIntList);
    const auto userError = ErrorOf(shell::DecodeUserData);
    struct Case {
        const char* name;
        std::string error;
        const char* expected;
    };
    // The errors are worked out while this table is built; the loop only compares. Two numbers sit
    // in an array of 4, so a count of 5 is the smallest that does not fit. Erasing the first
    // stored move leaves slot 0 empty and does not pull the second one forward, hence "move 0 is
    // null". Removing the last member of the level takes away mDisruptMoveCount.
    const Case cases[] = {
        {"another class", levelError(shell::EncodeInt(3)),
         "not a saved level: expected a LevelData, found a System.Int32"},
        {"a list of another type", intsError(moves),
         "not a list of Int32: expected a list of System.Int32, found a System.Collections"},
        {"a seed that is a list", ErrorOf(shell::DecodeInt)(ints),
         "expected a System.Int32, found a System.Collections"},
        {"a setting that is user data", ErrorOf(shell::DecodeSetting)(user),
         "expected a Setting, found a UserData"},
        {"count beyond the items",
         intsError(Broken(
             ints, [](nrbf::Document& d) { MemberOf(Root(d), "_size").value = nrbf::Primitive::Int32(5); })),
         "_size 5 does not fit its 4 items"},
        {"negative count",
         movesError(Broken(
             moves,
             [](nrbf::Document& d) { MemberOf(Root(d), "_size").value = nrbf::Primitive::Int32(-1); })),
         "_size -1 does not fit"},
        {"items missing",
         intsError(Broken(ints, [](nrbf::Document& d) { MemberOf(Root(d), "_items").value = nrbf::Null{}; })),
         "the list's _items is null, not an array"},
        {"a null move",
         movesError(Broken(
             moves,
             [](nrbf::Document& d) { Items(d, Root(d)).items.erase(Items(d, Root(d)).items.begin()); })),
         "move 0 is null"},
        {"an int item of another type",
         intsError(Broken(ints,
                          [](nrbf::Document& d) {
                              auto& items = Items(d, Root(d));
                              // The array's element type and the type of each item are changed
                              // together. The array then agrees with itself, and only the list
                              // decoder has a reason to refuse it.
                              items.element = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int64);
                              for (auto& item : items.items)
                                  std::get<nrbf::Primitive>(item.value).type = nrbf::PrimitiveType::Int64;
                          })),
         "item 0 is not an Int32"},
        {"a move field of another type",
         levelError(Broken(level,
                           [](nrbf::Document& d) {
                               nrbf::ClassObject& list = Class(d, MemberOf(Root(d), "mUserMoveList").value);
                               // From the level to its list, from the list to its array, and from
                               // there to the second move.
                               nrbf::Member& dir = MemberOf(Class(d, Items(d, list).items[1].value), "mDir");
                               // Type and value are replaced as a pair so that they match. The
                               // number 2 would be a usable direction, so it is the type alone
                               // that is refused.
                               dir = {"mDir", nrbf::TypeInfo::Of(nrbf::PrimitiveType::Single),
                                      nrbf::Primitive::Single(2.0f)};
                           })),
         "Move.mDir is not an Int32"},
        {"a move field missing",
         levelError(Broken(level,
                           [](nrbf::Document& d) {
                               nrbf::ClassObject& list = Class(d, MemberOf(Root(d), "mUserMoveList").value);
                               // The offset is the last member of a move, so this removes mOffset.
                               Class(d, Items(d, list).items[0].value).members.pop_back();
                           })),
         "Move has no member mOffset"},
        {"a boxed member of another type",
         userError(Broken(
             user,
             [](nrbf::Document& d) { MemberOf(Root(d), "mHints").value = nrbf::Primitive::Boolean(true); })),
         "UserData.mHints holds a Boolean, not an Int32"},
        {"a level field missing",
         levelError(Broken(level, [](nrbf::Document& d) { Root(d).members.pop_back(); })),
         "LevelData has no member mDisruptMoveCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a part of the message is compared, which leaves room for more text around it.
        EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
    }
}

TEST(StoredRecords, ANullMoveListReadsAsAnEmptyHistory) {
    core::LevelData level;
    // A value away from its default shows that the rest of the level is still read when the list
    // is null.
    level.mBestMoves = 12;
    const Bytes bytes = Broken(shell::EncodeLevelData(level), [](nrbf::Document& d) {
        // Null takes the place of the reference to the list, which is different from a list with
        // no items.
        MemberOf(Root(d), "mUserMoveList").value = nrbf::Null{};
    });
    const auto decoded = shell::DecodeLevelData(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded->mUserMoveList.empty());
    EXPECT_EQ(decoded->mBestMoves, 12);
}

TEST(StoredRecords, EveryTruncationIsRefused) {
    // One stream for each kind of record, with some members left without a value, so that the cuts
    // fall in many different places.
    const std::vector<std::pair<const char*, Bytes>> streams = {
        {"level", shell::EncodeLevelData({3, ManyMoves(5), 1.0f, 2.0f, 3, 4})},
        {"moves", shell::EncodeMoveList(ManyMoves(5))},
        {"ints", shell::EncodeIntList({1, 2, 3})},
        {"int", shell::EncodeInt(5)},
        {"user data", shell::EncodeUserData({1, std::nullopt, true, 1, false})},
        {"setting", shell::EncodeSetting({true, std::nullopt, false})},
    };
    for (const auto& [name, bytes] : streams) {
        SCOPED_TRACE(name);
        // Tries every length from nothing to one byte short of the whole. The full length is left
        // out because it is the one that must be accepted.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const auto read = nrbf::Read(std::span(bytes).first(size));
            EXPECT_FALSE(read) << "accepted the first " << size << " bytes";
        }
    }
}

}  // namespace
