/*
 * Loads, saves and changes the player's settings and progress, which live in static members. One
 * table, Fields, ties each stored member to its element, its default and its range; loading,
 * saving and applying defaults all walk that table. Loading falls back to the defaults when the
 * document is missing or damaged, and writes them only when the file may be replaced. The setters
 * change memory first and then write the whole document anew, some only if the caller asks.
 */
#include "shell/Verotile_UserData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <sstream>
#include <variant>

#include "engine/io/Log.h"
#include "engine/platform/Platform.h"
#include "shell/Game.h"
#include "shell/GameConstValue.h"
#include "shell/StoredFile.h"
#include "shell/UserDataDocument.h"
#include "shell/SaturatingAdd.h"
#include "shell/UserData.h"
#include "shell/UserDataText.h"

namespace {

using TickList = std::vector<std::int64_t>;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// A value outside [least, most] reads as the fallback: an edited document must not hand
// the game a board of 1000 lines or a volume of NaN.
struct IntField {
    // Points at a static member of Verotile_UserData, so the table can outlive any caller.
    int* member;
    int fallback;
    int least = 0;
    int most = kMaxInt;
};
struct FloatField {
    float* member;
    float fallback;
    float least = 0.0f;
    float most = 1.0f;
};
struct BoolField {
    bool* member;
    bool fallback;
};
struct TickField {
    TickList* member;
};

// The element name is held by reference, so it must be bound to a string that lives as long as the
// table, as the static node names do.
struct Field {
    const std::string& element;
    std::variant<IntField, FloatField, BoolField, TickField> value;
};

// Joins several lambdas into one visitor for std::visit. The visitor has to accept every
// alternative, so a new kind of field does not compile until defaults, reading and writing all
// handle it.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out for compilers without deduction for aggregates (Clang before 17).
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

using U = Verotile_UserData;

// Every stored member, in the order of the document.
const std::vector<Field>& Fields() {
    // Built on the first call and kept from then on. A member that is missing here is neither
    // loaded nor saved.
    static const std::vector<Field> fields = {
        {U::USER_DATA_NODE_COIN, IntField{&U::mUserCoins, U::DEFAULT_COINS}},
        {U::USER_DATA_NODE_MUSIC, BoolField{&U::mMusicStatus, true}},
        {U::USER_DATA_NODE_SOUND, BoolField{&U::mSoundStatus, true}},
        {U::USER_DATA_NODE_MUSIC_VOLUME, FloatField{&U::mMusicVolume, U::DEFAULT_MUSIC_VOLUME}},
        {U::USER_DATA_NODE_SOUND_VOLUME, FloatField{&U::mSoundVolume, U::DEFAULT_SOUND_VOLUME}},
        {U::USER_DATA_NODE_HOW_TO_PLAY_FINISHED, BoolField{&U::mHowToPlayFinished, false}},
        {U::USER_DATA_NODE_IS_TEST_AD, BoolField{&U::mIsTestAd, false}},
        {U::USER_DATA_NODE_IS_FULL_SCREEN, BoolField{&U::mIsFullScreen, true}},
        {U::USER_DATA_NODE_APP_PLAYED_COUNT, IntField{&U::mAppPlayedCount, 0}},
        {U::USER_DATA_NODE_LEVEL_FINISHED_COUNT, IntField{&U::mLevelFinishedCount, 0}},
        {U::USER_DATA_NODE_WRITE_REVIEW_FINISHED, BoolField{&U::mWriteReviewFinished, false}},
        {U::USER_DATA_NODE_REVIEW_DIALOG_POPUP_TICK_LIST, TickField{&U::mReviewDialogPopupTickList}},
        {U::USER_DATA_NODE_SHARE_DIALOG_POPUP_TICK_LIST, TickField{&U::mShareDialogPopupTickList}},
        {U::USER_DATA_NODE_PRACTICE_MAP_SIZE, IntField{&U::mPracticeMapSize, U::DEFAULT_PRACTICE_MAP_SIZE, 3, 9}},
        {U::USER_DATA_NODE_PRACTICE_LEVEL_NUMBER,
         IntField{&U::mPracticeLevelNumber, U::DEFAULT_PRACTICE_LEVEL_NUMBER, 1, kMaxInt}},
        {U::USER_DATA_NODE_PRACTICE_LEVEL_IMAGE_IS_FROM_ASSET, BoolField{&U::mPracticeLevelImageIsFromAsset, true}},
        {U::USER_DATA_NODE_BEGINNER_PASSED, BoolField{&U::mBeginnerPassed, false}},
        {U::USER_DATA_NODE_SHOW_ABC123, BoolField{&U::mShowABC123, true}},
    };
    return fields;
}

// Changes memory only. loadUserData relies on this when the file on disk must stay as it is.
void ApplyDefaults() {
    for (const Field& field : Fields()) {
        std::visit(Overloaded{[](const IntField& f) { *f.member = f.fallback; },
                              [](const FloatField& f) { *f.member = f.fallback; },
                              [](const BoolField& f) { *f.member = f.fallback; },
                              [](const TickField& f) { *f.member = TickList(); }},
                   field.value);
    }
}

// The text of a list entry: an element's own text, or a bare text node.
const char* EntryText(const pugi::xml_node& node) {
    return node.type() == pugi::node_element ? node.text().get() : node.value();
}

// Tests both the number the text names and the value parsed into the member's type. The first
// catches what the second would hide: a coin count of 99999999999 does not fit an int and would
// parse as 0, which is in range, but its wide value is too large, so the fallback is used. A map
// size of "12" fails both tests against 3 to 9.
template <typename T>
T InRange(const Field& field, const std::string& text, double value, T least, T most, T fallback, T parsed) {
    // What the text names and what the member would hold; comparisons fail for NaN.
    if (value >= least && value <= most && parsed >= least && parsed <= most) return parsed;
    engine::Log::Error("loadUserData: " + field.element + " \"" + text + "\" is outside " + std::to_string(least) +
                       " to " + std::to_string(most) + "; it reads as " + std::to_string(fallback));
    return fallback;
}

// An absent element gives the fallback, but one that is present and empty is read like any other
// text. An empty number counts as 0: accepted for the coins, refused for the map size, whose range
// starts at 3. An empty switch reads as false even where the fallback is true.
void ReadField(const Field& field, const pugi::xml_node& root) {
    const pugi::xml_node element = root.child(field.element.c_str());
    const std::string text = element ? element.text().get() : "";
    std::visit(Overloaded{[&](const IntField& f) {
                              if (!element) {
                                  *f.member = f.fallback;
                                  return;
                              }
                              // Text that does not parse reads as 0, which must be in range too.
                              const double wide = static_cast<double>(user_data_text::ParseWideNumber(text).value_or(0.0));
                              *f.member = InRange(field, text, wide, f.least, f.most, f.fallback,
                                                  user_data_text::ParseInt32(text));
                          },
                          [&](const FloatField& f) {
                              if (!element) {
                                  *f.member = f.fallback;
                                  return;
                              }
                              // The wide value is what finds "nan" or a number beyond float,
                              // either of which ends as the fallback.
                              const double wide = user_data_text::ParseWideNumber(text).value_or(0.0);
                              *f.member = InRange(field, text, wide, f.least, f.most, f.fallback,
                                                  user_data_text::ParseFloat(text));
                          },
                          [&](const BoolField& f) {
                              *f.member = element ? user_data_text::ParseBool(element.text().get()) : f.fallback;
                          },
                          [&](const TickField& f) {
                              *f.member = TickList();
                              // An absent element has no children, so the list simply stays empty.
                              for (const pugi::xml_node& entry : element.children()) {
                                  // Tests whether the parse succeeded, not the number itself, so a
                                  // tick of 0 is kept. An entry that does not parse is skipped and
                                  // the rest keep their order.
                                  if (const auto tick = user_data_text::ParseInt64(EntryText(entry))) {
                                      f.member->push_back(*tick);
                                  }
                              }
                          }},
               field.value);
}

// Appends one element to the root, so the order of the calls is the order in the document. The
// text forms are those ReadField understands.
void WriteField(const Field& field, pugi::xml_node& root) {
    pugi::xml_node element = root.append_child(field.element.c_str());
    std::visit(Overloaded{[&](const IntField& f) { element.text().set(std::to_string(*f.member).c_str()); },
                          [&](const FloatField& f) {
                              element.text().set(user_data_text::FormatFloat(*f.member).c_str());
                          },
                          [&](const BoolField& f) { element.text().set(*f.member ? "1" : "0"); },
                          [&](const TickField& f) {
                              // An empty list leaves an element without children, which reads back
                              // as an empty list.
                              for (const std::int64_t tick : *f.member) {
                                  element.append_child(U::USER_DATA_NODE_VALUE.c_str())
                                      .text()
                                      .set(std::to_string(tick).c_str());
                              }
                          }},
               field.value);
}

// The member is set before the save because saveUserData reads the statics. Without a save the
// change stays in memory until the next one, which writes all fields together.
template <typename T>
void Store(T& member, T value, bool save) {
    member = value;
    if (save) Verotile_UserData::saveUserData();
}

// The text is 19 characters long, such as "2001-02-03 04:05:06", and fits the buffer with its
// terminator.
std::string LocalDateTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void Verotile_UserData::loadUserData() {
    const std::string path = GameConstValue::GetUserDataXmlFileNameLocally();
    engine::Log::Info("loadUserData: " + path);
    const shell::StoredBytes stored = shell::ReadStoredBytes(path);
    pugi::xml_document document;
    // Stays null unless the document was read and accepted; the field loop below depends on that.
    pugi::xml_node root;
    if (stored.status == shell::StoredFileStatus::Loaded) {
        // A document that is not well-formed may still leave a partial tree: never read that.
        if (const engine::Status loaded = shell::LoadUserDataDocument(stored.bytes, document); loaded) {
            root = document.child(USER_DATA_NODE_ROOT.c_str());
        } else if (shell::SetDamagedFileAside(path, loaded.error()) == shell::StoredFileStatus::Damaged) {
            // The defaults replace the document only once the old one is safely aside.
            ResetDefaultSetting();
        } else {
            ApplyDefaults();
        }
    } else if (stored.status == shell::StoredFileStatus::Unavailable) {
        // The file is still in its place and must not be replaced, so the defaults are not saved.
        ApplyDefaults();
    } else {
        // Reached when there is no file, and also when ReadStoredBytes has already set a damaged
        // one aside; in both cases the defaults may become the new document.
        ResetDefaultSetting();
    }
    if (root) {
        // Every field is assigned, by value or by fallback, so nothing from an earlier load
        // survives.
        for (const Field& field : Fields()) ReadField(field, root);
    }
    // Has to come after the fields are set, since it reads mIsTestAd.
    InitAdID();
}

// Builds the document from the statics alone, without reading the old file, so elements that are
// not in Fields do not survive a save. False means that the file was not written; the values in
// memory are kept regardless.
bool Verotile_UserData::saveUserData() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(USER_DATA_NODE_ROOT.c_str());
    for (const Field& field : Fields()) WriteField(field, root);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default | pugi::format_no_declaration);

    const std::string path = GameConstValue::GetUserDataXmlFileNameLocally();
    if (!shell::SaveStoredFile(path, text.str())) return false;
    engine::Log::Info("saveUserData: " + LocalDateTimeText());
    return true;
}

// Sets zeros, not the defaults: a map size of 0 lies outside the allowed 3 to 9. A load or
// ApplyDefaultSetting has to follow before the values are used. It also clears mTipSkipped and
// mShareTick, which are not in Fields and so are not stored.
void Verotile_UserData::ResetStatics() {
    mUserCoins = 0;
    mMusicStatus = mSoundStatus = false;
    mMusicVolume = mSoundVolume = 0.0f;
    mHowToPlayFinished = mIsTestAd = mIsFullScreen = mWriteReviewFinished = false;
    mAppPlayedCount = mLevelFinishedCount = 0;
    mReviewDialogPopupTickList.clear();
    mShareDialogPopupTickList.clear();
    mPracticeMapSize = mPracticeLevelNumber = 0;
    mPracticeLevelImageIsFromAsset = mBeginnerPassed = mShowABC123 = false;
    mTipSkipped = false;
    mShareTick = 0;
}

// Replaces the stored document too, whereas ApplyDefaultSetting leaves the disk alone.
void Verotile_UserData::ResetDefaultSetting() {
    ApplyDefaultSetting();
    saveUserData();
}

void Verotile_UserData::ApplyDefaultSetting() { ApplyDefaults(); }

// A development build gets the test ids whatever the stored switch says. Both ids follow the same
// choice, so test and production units are not mixed.
void Verotile_UserData::InitAdID() {
    const bool test = mIsTestAd || engine::Platform::Current().IsDevelopmentBuild();
    GameConstValue::InterstitialID_Ads = test ? GameConstValue::InterstitialIDTest : GameConstValue::InterstitialIDProduction;
    GameConstValue::VideoID_Ads = test ? GameConstValue::VideoIDTest : GameConstValue::VideoIDProduction;
}

void Verotile_UserData::SetIsTestAd(bool v, bool save) {
    // Setting the present value again must not end the game.
    if (v == mIsTestAd) return;
    mIsTestAd = v;
    // Comes before Quit, because the next start takes the switch from the document.
    if (save) saveUserData();
    // The advert unit ids are chosen at start-up only.
    engine::Log::Info("SetIsTestAd: quitting so that the next start uses the other advert units");
    engine::Platform::Current().Quit();
}

// True means that the value changed. A repeated value neither writes the file nor calls PlayMusic
// again.
bool Verotile_UserData::SetMusicStatus(bool value, bool save) {
    if (value == mMusicStatus) return false;
    mMusicStatus = value;
    if (save) saveUserData();
    if (Game* game = Game::Instance()) game->PlayMusic(value);
    return true;
}

bool Verotile_UserData::SetSoundStatus(bool value, bool save) {
    if (value == mSoundStatus) return false;
    mSoundStatus = value;
    if (save) saveUserData();
    return true;
}

// Has no save switch: a change is written at once.
bool Verotile_UserData::SetShowABC123(bool value) {
    if (value == mShowABC123) return false;
    mShowABC123 = value;
    saveUserData();
    return true;
}

bool Verotile_UserData::IsHintsEnough() { return mUserCoins > 0; }

// Refuses at zero, so the count cannot drop below the 0 that the table allows.
bool Verotile_UserData::ConsumeOneHint() {
    if (mUserCoins <= 0) return false;
    --mUserCoins;
    saveUserData();
    return true;
}

// The count is raised to at least 0 before adding: from -4, a reward of 3 gives 3, not -1. The
// flag is raised after the new count is in place.
void Verotile_UserData::RewardHints(int count) {
    mUserCoins = SaturatingAdd(std::max(mUserCoins, 0), count);
    saveUserData();
    if (Game* game = Game::Instance()) game->mNeedingUpdateHintInfo = true;
}

// The return value is the capped amount, so a caller can show what was granted instead of what was
// asked for.
int Verotile_UserData::Bonus(int hints) {
    if (hints <= 0) return 0;
    const int capped = std::min(hints, GameConstValue::BonusHintsMax);
    mUserCoins = SaturatingAdd(mUserCoins, capped);
    saveUserData();
    return capped;
}

void Verotile_UserData::SetPracticeImageSourceAndLevelNumber(bool image_from_asset, int number) {
    mPracticeLevelImageIsFromAsset = image_from_asset;
    // With a number of zero or less, the image source changes in memory and the level number
    // stays; the next save stores it.
    if (number <= 0) return;
    mPracticeLevelNumber = number;
    saveUserData();
}

void Verotile_UserData::SetPracticeMapSize(int size) {
    // The same limits as the map size has in Fields; if they differed, a size accepted here could
    // be refused at the next load.
    if (size < 3 || size > 9) return;
    mPracticeMapSize = size;
    saveUserData();
}

void Verotile_UserData::SetBeginnerPassed(bool passed) {
    mBeginnerPassed = passed;
    saveUserData();
}

void Verotile_UserData::SetFullScreen(bool v, bool save) { Store(mIsFullScreen, v, save); }
void Verotile_UserData::SetHowToPlayFinished(bool value, bool save) { Store(mHowToPlayFinished, value, save); }
void Verotile_UserData::SetMusicVolume(float v, bool save) { Store(mMusicVolume, v, save); }
void Verotile_UserData::SetSoundVolume(float v, bool save) { Store(mSoundVolume, v, save); }
void Verotile_UserData::SetWriteReviewFinished(bool v, bool save) { Store(mWriteReviewFinished, v, save); }

void Verotile_UserData::AddAppPlayedCount() {
    // A plain increment would overflow at the largest int, and a negative count would be refused
    // by the table at the next load.
    mAppPlayedCount = SaturatingAdd(mAppPlayedCount, 1);
    saveUserData();
}

void Verotile_UserData::AddLevelFinishedCount() {
    mLevelFinishedCount = SaturatingAdd(mLevelFinishedCount, 1);
    saveUserData();
}

// Adds one entry for each call and keeps those of earlier days, unlike the share list below.
void Verotile_UserData::AddReviewDialogPopupTick() {
    mReviewDialogPopupTickList.push_back(TodayTick());
    saveUserData();
}

void Verotile_UserData::AddShareDialogPopupTick() {
    // Taken once, so that the comparison and the new entry agree even if midnight passes in
    // between.
    const std::int64_t today = TodayTick();
    // The list only ever holds ticks of one day.
    if (std::any_of(mShareDialogPopupTickList.begin(), mShareDialogPopupTickList.end(),
                    [&](std::int64_t tick) { return tick != today; })) {
        // Two entries from yesterday give way to a single one for today, while an entry from today
        // is joined by a second.
        mShareDialogPopupTickList.clear();
    }
    mShareDialogPopupTickList.push_back(today);
    saveUserData();
}

bool Verotile_UserData::IsShareDialogPopup() { return !mShareDialogPopupTickList.empty(); }

// Held in memory only, as mShareTick is not among the stored fields, so a restart forgets it.
void Verotile_UserData::UpdateShareTick() { mShareTick = TodayTick(); }

// The cleared value 0 stands for 1 January of year 1, so it does not match a present-day date.
bool Verotile_UserData::IsSharedToday() { return mShareTick == TodayTick(); }

void Verotile_UserData::TipSkip() { mTipSkipped = true; }

// Takes over the hint count and nothing else from the old record. Without a record it leaves the
// count alone and does not save.
void Verotile_UserData::CopyUserDataBinaryToXml() {
    const UserData* record = UserData::Instance();
    if (record == nullptr) {
        engine::Log::Error("CopyUserDataBinaryToXml: the old user record cannot be read; the hint count stays as it is");
        return;
    }
    // An old count below zero (a debt) is none: the document holds no negative count.
    mUserCoins = std::max(record->mHints, 0);
    saveUserData();
}

// The old switches were never carried over: the document's own are the player's.
void Verotile_UserData::CopySettingDataBinaryToXml() {}

// Uses the local calendar date, so the tick changes at local midnight and is the same all day.
std::int64_t Verotile_UserData::TodayTick() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return DayTickOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::int64_t Verotile_UserData::DayTickOf(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    const sys_days epoch{std::chrono::year{1} / January / 1};
    // 86400 seconds of 10000000 ticks each.
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    return static_cast<std::int64_t>((date - epoch).count()) * kTicksPerDay;
}
