/*
 * Checks that a label gets its text from the language tables, and that the shipped tables can be
 * drawn and use their words consistently. The fixture loads the three tables from the source tree
 * into LanguageManager's static stores and holds the ready flag down, so a test decides when
 * controllers may write. Some tests run frames and look at labels or rendered pixels. Others walk
 * the tables directly and need no frames.
 */
#include "shell/LocalLanguageController.h"

#include <fstream>
#include <sstream>

#include "engine/render/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/shell/GameFixture.h"

namespace {

using LM = LanguageManager;

// Reads the XML of the source tree rather than a built bundle, so these tests depend on the tables
// alone.
std::string ReadTable(const std::string& name) {
    std::ifstream file(std::string(VEROTILE_SOURCE_DIR) + "/assets/language/" + name + ".xml");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class LocalLanguageControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tables are static and outlive a world, so they are emptied before the three texts
        // fill them.
        LM::mEnglish.clear();
        LM::mChinese.clear();
        LM::mChineseTraditional.clear();
        LM::LoadLanguageAssets({{"English", ReadTable("English")},
                                {"Chinese", ReadTable("Chinese")},
                                {"ChineseTraditional", ReadTable("ChineseTraditional")}});
        LM::mSystemLanguage = "English";
        // Must come after loading: controllers wait for this flag, and the first test checks that
        // they write nothing while it is false.
        LM::mIsReady = false;
    }

    engine::GameObject* Label(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world_->CreateObject(name, parent);
        object->AddComponent<engine::Text>();
        return object;
    }
};

TEST_F(LocalLanguageControllerTest, WritesItsLabelOnceTheTablesAreReady) {
    // Three placements are tried: a text on the controller's own object, a text two levels below
    // it (Holder, Row, Child), and no text at all, which must simply run through.
    engine::GameObject* own = Label("Own");
    own->AddComponent<LocalLanguageController>()->strEnumID = LM::well_done;
    engine::GameObject* holder = world_->CreateObject("Holder");
    engine::GameObject* child = Label("Child", world_->CreateObject("Row", holder));
    holder->AddComponent<LocalLanguageController>()->strEnumID = LM::practice;
    world_->CreateObject("Bare")->AddComponent<LocalLanguageController>()->strEnumID = LM::play;

    // The tables are already filled here, so an empty label shows that the controller waits for
    // the flag and not for the entries.
    RunFrames(3);
    EXPECT_EQ(own->GetComponent<engine::Text>()->text, "");
    LM::mIsReady = true;
    RunFrames(2);
    EXPECT_EQ(own->GetComponent<engine::Text>()->text, "Well done!");
    EXPECT_EQ(child->GetComponent<engine::Text>()->text, "Practice");

    // Set once: later changes of the tables leave the label alone.
    LM::mSystemLanguage = "ChineseSimplified";
    RunFrames(2);
    EXPECT_EQ(own->GetComponent<engine::Text>()->text, "Well done!");
}

TEST_F(LocalLanguageControllerTest, EveryCharacterOfEveryTableHasAGlyph) {
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    engine::FontFace* latin = fonts.Face(engine::FontWeight::Regular, 40);
    ASSERT_NE(latin, nullptr);
    // The Chinese fonts are cut to the tables' characters: both weights must hold them all.
    for (const auto weight : {engine::FontWeight::Regular, engine::FontWeight::Medium}) {
        engine::FontFace* fallback = fonts.Fallback(weight, 40);
        ASSERT_NE(fallback, nullptr);
        // All three tables are checked against the same pair of fonts, because a text may mix
        // Latin and Chinese characters. A character passes if either font has it.
        for (const LM::Table* table : {&LM::mEnglish, &LM::mChinese, &LM::mChineseTraditional}) {
            for (const auto& [key, value] : *table) {
                // Decoding comes first because a Chinese character takes several bytes in UTF-8,
                // and a glyph belongs to the whole code point.
                for (const char32_t c : engine::DecodeUtf8(value)) {
                    EXPECT_TRUE(latin->Provides(c) || fallback->Provides(c))
                        << key << ": U+" << std::hex << static_cast<std::uint32_t>(c);
                }
            }
        }
    }
}

// One label per language, drawn headless and kept as a PNG beside the test for review.
TEST_F(LocalLanguageControllerTest, LabelsDrawInEachLanguage) {
    for (const char* language : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        world_.reset();  // a world restores the previous one as current when it goes
        // Creating the new world only after the old one is gone keeps it current. A plain
        // assignment would build it first, and the old world's destructor would then put its own
        // predecessor back. A new world also brings new controllers, which is needed because a
        // controller sets its label once.
        world_ = std::make_unique<engine::World>();
        LM::mSystemLanguage = language;
        LM::mIsReady = true;
        engine::HeadlessRunner runner(*world_, {1080.0f, 480.0f});
        engine::GameObject* canvas = world_->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::Image>()->color = engine::Color::Hex(0x223044);
        for (const auto& [index, key] : {std::pair{0, LM::how_to_play}, std::pair{1, LM::how_to_play_content}}) {
            engine::GameObject* label = Label(index == 0 ? "Title" : "Body", canvas);
            // The title takes the top quarter of the canvas and the body the three quarters below,
            // the same split the pixel count uses.
            label->rect().anchorMin = {0.0f, index == 0 ? 0.75f : 0.0f};
            label->rect().anchorMax = {1.0f, index == 0 ? 1.0f : 0.75f};
            label->rect().sizeDelta = {-80.0f, -40.0f};
            auto* text = label->GetComponent<engine::Text>();
            text->fontSize = index == 0 ? 64 : 44;
            text->alignment = engine::TextAnchor::MiddleCenter;
            label->AddComponent<LocalLanguageController>()->strEnumID = key;
        }
        runner.RunFrames(3);
        const auto shot = runner.Capture();
        ASSERT_NE(shot, nullptr);
        const std::string path = std::string(VEROTILE_TEST_OUTPUT_DIR) + "/label-" + language + ".png";
        EXPECT_TRUE(runner.SaveScreenshot(path)) << path;

        // Ink: light text pixels on the dark panel, in both halves of the picture.
        int lightTop = 0;
        int lightBottom = 0;
        for (int y = 0; y < shot->height(); ++y) {
            for (int x = 0; x < shot->width(); ++x) {
                // The panel's red is 0x22 of 255, about 0.13, so a value above 0.6 can only come
                // from text. Rows count upwards from the bottom: at a height of 480, rows 361 to
                // 479 belong to the title.
                if (shot->GetPixel(x, y).r > 0.6f) (y > shot->height() * 3 / 4 ? lightTop : lightBottom)++;
            }
        }
        EXPECT_GT(lightTop, 500) << language;
        EXPECT_GT(lightBottom, 2000) << language;
    }
}

}  // namespace

namespace {

// Counts occurrences that do not overlap, leaving out those directly followed by the third
// argument. With 列 and 表, the text 列表 gives 0. A word at the very end counts, since the empty rest
// differs from the word it is compared with.
int Count(const std::string& text, const std::string& word, const std::string& unlessFollowedBy = "") {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
        if (unlessFollowedBy.empty() || text.compare(at + word.size(), unlessFollowedBy.size(), unlessFollowedBy) != 0) ++count;
    }
    return count;
}

// Whole English words from their start ("row" in "rows", not in "arrow").
bool HasWord(const std::string& text, const std::string& word) {
    // Expects both strings in lower case. In "arrow" the match at index 2 follows an r and is
    // passed over, and the search goes on one byte further.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) return true;
    }
    return false;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes of UTF-8 above 0x7F can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Each Chinese table names a row and a column with one word each, in every text that
// speaks of them: simplified 行 and 列, traditional 列 and 欄 (列表, a list, is neither).
TEST_F(LocalLanguageControllerTest, RowAndColumnHaveOneWordEachPerTable) {
    struct Terms {
        const LM::Table* table;
        const char* name;
        std::string row;
        std::string column;
    };
    // 列 means column in one table and row in the other, so the terms must stay paired with their
    // table.
    const Terms terms[] = {{&LM::mChinese, "Chinese", "行", "列"}, {&LM::mChineseTraditional, "ChineseTraditional", "列", "欄"}};
    for (const auto& [key, english] : LM::mEnglish) {
        const std::string lower = Lower(english);
        // "Its line" is its row or its column: the Chinese texts name both.
        const bool line = HasWord(lower, "line");
        const bool row = line || HasWord(lower, "row");
        const bool column = line || HasWord(lower, "column");
        for (const Terms& t : terms) {
            const auto found = t.table->find(key);
            if (found == t.table->end()) continue;
            const std::string& text = found->second;
            // The check runs both ways: the word must be there when the English text speaks of a
            // row, and must be absent when it does not. The column check below works alike.
            EXPECT_EQ(Count(text, t.row, "表") > 0, row) << t.name << " " << key << ": " << text;
            EXPECT_EQ(Count(text, t.column, "表") > 0, column) << t.name << " " << key << ": " << text;
        }
    }
}

}  // namespace
