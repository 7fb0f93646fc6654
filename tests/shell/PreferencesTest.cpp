/*
 * Checks that player preferences survive being written as XML text and read back, and that bad
 * input costs as little as possible. The text tests call the encoder and decoder directly on
 * strings. The file tests go through the static store instead: Load fills it from preferences.xml,
 * Change updates and saves it, and ResetStatics empties it to stand in for a new process. Because
 * that store and the log are shared state, tests clear or reset them before a check that depends
 * on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/io/Log.h"
#include "shell/Preferences.h"

namespace {

using shell::AnimationSpeed;
using shell::PreferenceValues;

// Views the string's own storage without copying, so the string must live until the decoder has
// returned.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A refused document is recorded as a failure, and the defaults are returned so that the caller's
// comparison still runs. The error text is only asked for when decoding failed, since a decoded
// result has none.
PreferenceValues Decoded(const std::string& text) {
    auto decoded = shell::DecodePreferences(Bytes(text));
    EXPECT_TRUE(decoded) << decoded.error();
    return decoded ? *decoded : PreferenceValues{};
}

TEST(PreferencesText, EveryValueReadsBackAsWritten) {
    // The cases take in all three speeds, both ends of the volume range, a window left of the main
    // screen (x = -200) and no window at all. Values such as 0.1f and 0.7f have no exact binary
    // form, so exact equality holds only if the text carries enough digits.
    const PreferenceValues cases[] = {
        {},
        {AnimationSpeed::Off, "English", 0.0f, 0.3f, shell::WindowPlace{-200, 40, 540, 960}},
        {AnimationSpeed::Fast, "ChineseSimplified", 0.7f, 1.0f, std::nullopt},
        {AnimationSpeed::Normal, "ChineseTraditional", 0.1f, 0.9f, shell::WindowPlace{1920, 0, 1200, 1900}},
    };
    for (const PreferenceValues& values : cases) {
        const std::string text = shell::EncodePreferences(values);
        SCOPED_TRACE(text);
        EXPECT_EQ(Decoded(text), values);
    }
}

// One value that cannot be used costs only itself, and says so.
TEST(PreferencesText, AnUnusableValueFallsBackAloneWithALogLine) {
    struct Case {
        const char* body;
        // A fragment that must appear in the error log, mostly the bad value itself.
        const char* logged;
        PreferenceValues expected;
    };
    PreferenceValues fast;
    fast.animation = AnimationSpeed::Fast;
    PreferenceValues english;
    english.language = "English";
    // Each body but the first pairs a bad value with a good speed, and the first pairs a bad speed
    // with a good language. The good value has to survive, which shows that the rest of the
    // document was still read. A window is taken whole or not at all: a width of 20 or a missing y
    // drops all four numbers.
    const Case cases[] = {
        {"<animation_speed>turbo</animation_speed><language>English</language>", "turbo", english},
        {"<animation_speed>fast</animation_speed><language>German</language>", "German", fast},
        {"<animation_speed>fast</animation_speed><music_volume>1.5</music_volume>", "1.5", fast},
        {"<animation_speed>fast</animation_speed><sound_volume>nan</sound_volume>", "nan", fast},
        {"<animation_speed>fast</animation_speed><sound_volume>loud</sound_volume>", "loud", fast},
        {"<animation_speed>fast</animation_speed><window x=\"0\" y=\"0\" width=\"20\" height=\"960\"/>",
         "window", fast},
        {"<animation_speed>fast</animation_speed><window x=\"0\" width=\"540\" height=\"960\"/>", "window",
         fast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this a line logged for an earlier case could satisfy the check below.
        engine::Log::Clear();
        EXPECT_EQ(Decoded(std::string("<preferences>") + c.body + "</preferences>"), c.expected);
        EXPECT_TRUE(engine::Log::ContainsError(c.logged));
    }
    // Elements left out are no fault: they take their defaults quietly.
    engine::Log::Clear();
    EXPECT_EQ(Decoded("<preferences/>"), PreferenceValues{});
    EXPECT_FALSE(engine::Log::ContainsError("preferences"));
}

// Nothing can be rescued from an empty text, an unclosed document or one with another root
// element, so these give an error where a single bad value gives a default.
TEST(PreferencesText, ADocumentThatCannotBeReadIsAnError) {
    for (const char* text :
         {"", "<preferences><language>English", "<root><language>English</language></root>"}) {
        SCOPED_TRACE(text);
        // The temporary string made from text lives to the end of this whole expression, long
        // enough for the view into it.
        EXPECT_FALSE(shell::DecodePreferences(Bytes(text)));
    }
}

class PreferencesFile : public GameObjectFixture {};

TEST_F(PreferencesFile, ChangesAreSavedAndReadByTheNextProcess) {
    shell::Preferences::Load();
    PreferenceValues values = shell::Preferences::Current();
    values.animation = AnimationSpeed::Off;
    values.musicVolume = 0.4f;
    // The rest of the test reads what this call saved, so it stops here if saving failed.
    ASSERT_TRUE(shell::Preferences::Change(values));

    shell::Preferences::ResetStatics();
    // Proves that memory really was emptied. Otherwise the last comparison could pass on leftover
    // values without the file being read.
    EXPECT_EQ(shell::Preferences::Current(), PreferenceValues{});
    shell::Preferences::Load();
    EXPECT_EQ(shell::Preferences::Current(), values);
}

TEST_F(PreferencesFile, ADamagedFileIsKeptAsideAndTheDefaultsUsed) {
    // Cut inside the closing tag. The speed "off" is complete, yet it is not used: a document that
    // does not parse gives the defaults throughout.
    const std::string damaged = "<preferences><animation_speed>off</anim";
    WriteDataFile("preferences.xml", {damaged.begin(), damaged.end()});
    shell::Preferences::Load();
    EXPECT_EQ(shell::Preferences::Current(), PreferenceValues{});
    EXPECT_TRUE(engine::Log::ContainsError("preferences.xml is damaged"));
    // The copy must hold the same bytes as the damaged file, and the original name must be free
    // again afterwards.
    EXPECT_EQ(ReadDataFile("preferences.xml.bad"), std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
    EXPECT_FALSE(std::filesystem::exists(DataFile("preferences.xml")));

    // The next change writes a sound file again.
    PreferenceValues values;
    values.language = "ChineseTraditional";
    ASSERT_TRUE(shell::Preferences::Change(values));
    shell::Preferences::ResetStatics();
    shell::Preferences::Load();
    EXPECT_EQ(shell::Preferences::Current().language, "ChineseTraditional");
}

// Fast halves a frame count and rounds up: 75 gives 37.5 and so 38, and 1 gives 0.5 and so 1,
// which keeps a one-frame animation from vanishing. Off gives 0 frames. Seconds are halved without
// rounding, so 0.1 becomes 0.05.
TEST_F(PreferencesFile, AnimationFramesScaleAndRoundUp) {
    struct Case {
        AnimationSpeed speed;
        int frames, scaled;
        double seconds, scaledSeconds;
    };
    const Case cases[] = {
        {AnimationSpeed::Normal, 12, 12, 0.1, 0.1}, {AnimationSpeed::Normal, 75, 75, 0.0, 0.0},
        {AnimationSpeed::Fast, 12, 6, 0.1, 0.05},   {AnimationSpeed::Fast, 75, 38, 0.0, 0.0},
        {AnimationSpeed::Fast, 1, 1, 0.5, 0.25},    {AnimationSpeed::Off, 20, 0, 0.1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        PreferenceValues values;
        values.animation = c.speed;
        // The scaling functions take no speed argument. They go by the current preferences, which
        // have to be changed first.
        shell::Preferences::Change(values);
        EXPECT_EQ(shell::AnimationFrames(c.frames), c.scaled);
        EXPECT_DOUBLE_EQ(shell::AnimationSeconds(c.seconds), c.scaledSeconds);
    }
}

}  // namespace
