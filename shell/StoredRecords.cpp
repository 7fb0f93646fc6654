/*
 * Turns the game's records into binary object streams and back. An encoder adds its objects to a
 * Builder, hands the root's reference to Take and lets nrbf::Write produce the bytes. A decoder
 * goes through Decode, which parses the stream and then runs a reader that checks class and member
 * names as it copies values out. Saved levels and shuffle files share one form of move list,
 * written by AddMoveList and read by ReadMoveList.
 */
#include "shell/StoredRecords.h"

#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "shell/RecordShapes.h"

namespace shell {
namespace {

namespace nrbf = engine::nrbf;
using namespace shapes;

constexpr std::string_view kMove = "Move";
constexpr std::string_view kInt32 = "System.Int32";

// Runs a reader over the parsed stream and turns its ShapeError into an error result, so the
// readers below can throw from any depth. T has to be named by the caller; the type of the reader
// is deduced.
template <class T, class Read>
engine::Result<T> Decode(std::span<const std::uint8_t> bytes, std::string_view what, Read read) {
    const engine::Result<nrbf::Document> stream = nrbf::Read(bytes);
    // A stream that does not parse at all keeps the parser's own message, without the "not a …"
    // prefix that a wrong shape gets.
    if (!stream) return engine::Error{stream.error()};
    try {
        return read(*stream);
    } catch (const ShapeError& error) {
        // For example "not a saved level: LevelData has no member mUserMoveList".
        return engine::Error{"not " + std::string(what) + ": " + error.what()};
    }
}

std::string GameLibrary() {
    return std::string(kGameLibrary);
}

std::string MoveListClass() {
    return ListClassName(kMove, kGameLibrary);
}

// Adds each move as an object of its own, then the list whose items refer to those objects. The
// returned reference is the list's, so it can serve as a member's value (EncodeLevelData) or as
// the root (EncodeMoveList).
nrbf::ObjectRef AddMoveList(Builder& builder, const std::vector<core::Move>& moves) {
    nrbf::ArrayObject items{nrbf::TypeInfo::Class(std::string(kMove), GameLibrary()), 0, {}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const core::Move& move = moves[i];
        // The move has to be in the builder before its item is made, since the item holds the
        // reference that Add returns.
        const nrbf::ObjectRef ref = builder.Add(nrbf::ClassObject{
            std::string(kMove),
            GameLibrary(),
            {Int32Member("mIndex", move.mIndex), Int32Member("mDir", static_cast<std::int32_t>(move.mDir)),
             Int32Member("mOffset", move.mOffset)}});
        items.items.emplace_back(static_cast<std::int32_t>(i), ref);
    }
    return builder.AddList(MoveListClass(), nrbf::TypeInfo::Class(std::string(kMove) + "[]", GameLibrary()),
                           std::move(items));
}

// Appends the moves in the order ExpectList hands them over. Throws ShapeError on a mismatch, so
// it has to run inside Decode.
std::vector<core::Move> ReadMoveList(const nrbf::Document& document, const nrbf::Value& list) {
    std::vector<core::Move> moves;
    ExpectList(document, list, kMove, [&](const nrbf::Value& item, std::int32_t index) {
        // A null entry fails the whole list: dropping it would shift the later moves and change
        // what the history replays.
        if (std::holds_alternative<nrbf::Null>(item))
            throw ShapeError("move " + std::to_string(index) + " is null");
        const nrbf::ClassObject& move = ExpectClass(document, item, kMove);
        moves.push_back({ExpectInt32(move, "mIndex"),
                         static_cast<core::BlockMoveDirection>(ExpectInt32(move, "mDir")),
                         ExpectInt32(move, "mOffset")});
    });
    return moves;
}

// A lone number is stored as an object of class System.Int32 with the one member m_value, the two
// names DecodeInt looks for.
nrbf::ObjectRef AddInt32Object(Builder& builder, std::int32_t value) {
    return builder.Add(nrbf::ClassObject{std::string(kInt32), {}, {Int32Member("m_value", value)}});
}

// Nothing stays nothing, so an unset value remains distinct from a stored 0.
std::optional<nrbf::Primitive> Boxed(std::optional<std::int32_t> value) {
    if (!value) return std::nullopt;
    return nrbf::Primitive::Int32(*value);
}

// As above for switches: unset remains distinct from false.
std::optional<nrbf::Primitive> Boxed(std::optional<bool> value) {
    if (!value) return std::nullopt;
    return nrbf::Primitive::Boolean(*value);
}

}  // namespace

// The move list is added first because the root's member mUserMoveList needs its reference. The
// member names are part of the file format: DecodeLevelData asks for the same strings.
std::vector<std::uint8_t> EncodeLevelData(const core::LevelData& data) {
    Builder builder;
    const nrbf::ObjectRef moves = AddMoveList(builder, data.mUserMoveList);
    const nrbf::ObjectRef root =
        builder.Add(nrbf::ClassObject{"LevelData",
                                      GameLibrary(),
                                      {Int32Member("mLevelNumber", data.mLevelNumber),
                                       {"mUserMoveList", nrbf::TypeInfo::SystemClass(MoveListClass()), moves},
                                       SingleMember("mTimeSaved", data.mTimeSaved),
                                       SingleMember("mBestTime", data.mBestTime),
                                       Int32Member("mBestMoves", data.mBestMoves),
                                       Int32Member("mDisruptMoveCount", data.mDisruptMoveCount)}});
    return nrbf::Write(builder.Take(root));
}

engine::Result<core::LevelData> DecodeLevelData(std::span<const std::uint8_t> bytes) {
    return Decode<core::LevelData>(bytes, "a saved level", [](const nrbf::Document& document) {
        const nrbf::ClassObject& root = ExpectRootClass(document, "LevelData");
        core::LevelData data;
        data.mLevelNumber = ExpectInt32(root, "mLevelNumber");
        // A missing member is an error, while a member that is present but null leaves the move
        // list empty.
        const nrbf::Member* moves = root.Find("mUserMoveList");
        if (!moves) throw ShapeError("LevelData has no member mUserMoveList");
        if (!std::holds_alternative<nrbf::Null>(moves->value))
            data.mUserMoveList = ReadMoveList(document, moves->value);
        data.mTimeSaved = ExpectSingle(root, "mTimeSaved");
        data.mBestTime = ExpectSingle(root, "mBestTime");
        data.mBestMoves = ExpectInt32(root, "mBestMoves");
        data.mDisruptMoveCount = ExpectInt32(root, "mDisruptMoveCount");
        return data;
    });
}

std::vector<std::uint8_t> EncodeMoveList(const std::vector<core::Move>& moves) {
    Builder builder;
    const nrbf::ObjectRef root = AddMoveList(builder, moves);
    return nrbf::Write(builder.Take(root));
}

engine::Result<std::vector<core::Move>> DecodeMoveList(std::span<const std::uint8_t> bytes) {
    return Decode<std::vector<core::Move>>(bytes, "a list of moves", [](const nrbf::Document& document) {
        // The root's id is wrapped as a reference, so that ReadMoveList handles a list at the root
        // just as it handles one inside LevelData.
        return ReadMoveList(document, nrbf::ObjectRef{document.root});
    });
}

// The numbers sit in the items themselves, unlike moves, which are separate objects that the items
// refer to. Values 7 and 9 give the items (0, 7) and (1, 9).
std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& values) {
    Builder builder;
    nrbf::ArrayObject items{nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32), 0, {}};
    for (std::size_t i = 0; i < values.size(); ++i)
        items.items.push_back({static_cast<std::int32_t>(i), nrbf::Primitive::Int32(values[i])});
    const nrbf::ObjectRef root =
        builder.AddList(ListClassName(kInt32, kSystemLibrary),
                        nrbf::TypeInfo::ArrayOf(nrbf::PrimitiveType::Int32), std::move(items));
    return nrbf::Write(builder.Take(root));
}

engine::Result<std::vector<std::int32_t>> DecodeIntList(std::span<const std::uint8_t> bytes) {
    return Decode<std::vector<std::int32_t>>(bytes, "a list of Int32", [](const nrbf::Document& document) {
        std::vector<std::int32_t> values;
        ExpectList(document, nrbf::ObjectRef{document.root}, kInt32,
                   [&](const nrbf::Value& item, std::int32_t index) {
                       const auto* primitive = std::get_if<nrbf::Primitive>(&item);
                       // The first test catches an item that is no primitive, such as a null or a
                       // reference, and must precede the call through the pointer; the second
                       // catches a primitive of another type. Either one fails the whole list, not
                       // just the item.
                       if (!primitive || !primitive->AsInt32())
                           throw ShapeError("item " + std::to_string(index) + " is not an Int32");
                       values.push_back(*primitive->AsInt32());
                   });
        return values;
    });
}

std::vector<std::uint8_t> EncodeInt(std::int32_t value) {
    Builder builder;
    const nrbf::ObjectRef root = AddInt32Object(builder, value);
    return nrbf::Write(builder.Take(root));
}

// Checks the class of the root before reading m_value, so a record of another class is refused
// even if it has a member of that name.
engine::Result<std::int32_t> DecodeInt(std::span<const std::uint8_t> bytes) {
    return Decode<std::int32_t>(bytes, "an Int32", [](const nrbf::Document& document) {
        return ExpectInt32(ExpectRootClass(document, kInt32), "m_value");
    });
}

// Unset members go through Boxed and stay unset. The names must match those in DecodeUserData;
// changing one in both places would leave existing files unreadable.
std::vector<std::uint8_t> EncodeUserData(const StoredUserData& data) {
    Builder builder;
    const nrbf::ObjectRef root = builder.Add(nrbf::ClassObject{
        "UserData",
        GameLibrary(),
        {BoxedMember("mHints", Boxed(data.mHints)),
         BoxedMember("mPracticeMapSize", Boxed(data.mPracticeMapSize)),
         BoxedMember("mPracticeLevelImageIsFromAsset", Boxed(data.mPracticeLevelImageIsFromAsset)),
         BoxedMember("mPracticeLevelNumber", Boxed(data.mPracticeLevelNumber)),
         BoxedMember("mBeginnerPassed", Boxed(data.mBeginnerPassed))}});
    return nrbf::Write(builder.Take(root));
}

engine::Result<StoredUserData> DecodeUserData(std::span<const std::uint8_t> bytes) {
    return Decode<StoredUserData>(bytes, "a UserData record", [](const nrbf::Document& document) {
        const nrbf::ClassObject& root = ExpectRootClass(document, "UserData");
        // The values fill StoredUserData by position, so their order must follow its declaration.
        // Swapping mPracticeMapSize and mPracticeLevelNumber would still compile, as both are
        // optional Int32 values.
        return StoredUserData{ExpectBoxedInt32(document, root, "mHints"),
                              ExpectBoxedInt32(document, root, "mPracticeMapSize"),
                              ExpectBoxedBoolean(document, root, "mPracticeLevelImageIsFromAsset"),
                              ExpectBoxedInt32(document, root, "mPracticeLevelNumber"),
                              ExpectBoxedBoolean(document, root, "mBeginnerPassed")};
    });
}

std::vector<std::uint8_t> EncodeSetting(const StoredSetting& setting) {
    Builder builder;
    const nrbf::ObjectRef root =
        builder.Add(nrbf::ClassObject{"Setting",
                                      GameLibrary(),
                                      {BoxedMember("mMusicStatus", Boxed(setting.mMusicStatus)),
                                       BoxedMember("mSoundStatus", Boxed(setting.mSoundStatus)),
                                       BoxedMember("mShowABC123", Boxed(setting.mShowABC123))}});
    return nrbf::Write(builder.Take(root));
}

engine::Result<StoredSetting> DecodeSetting(std::span<const std::uint8_t> bytes) {
    return Decode<StoredSetting>(bytes, "a Setting record", [](const nrbf::Document& document) {
        const nrbf::ClassObject& root = ExpectRootClass(document, "Setting");
        // Filled by position as well: all three members have the same type, so the compiler would
        // not notice a wrong order.
        return StoredSetting{ExpectBoxedBoolean(document, root, "mMusicStatus"),
                             ExpectBoxedBoolean(document, root, "mSoundStatus"),
                             ExpectBoxedBoolean(document, root, "mShowABC123")};
    });
}

}  // namespace shell
