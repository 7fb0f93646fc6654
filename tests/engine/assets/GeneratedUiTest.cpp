// The UI atlases that make-assets rasterised from assets/svg, read back.
#include <gtest/gtest.h>

#include "engine/assets/AtlasLoader.h"

namespace {

// Sprites are looked up by string, so a renamed or missing picture would show up only as a null
// sprite at run time. The music and sound switches must be present in both atlases, since each is
// searched on its own.
TEST(GeneratedContent, UiAtlasesHoldTheSpritesTheGameNamesInCode) {
    const auto home = engine::LoadSpriteAtlas("home");
    const auto main = engine::LoadSpriteAtlas("main");
    ASSERT_TRUE(home && main);
    for (const char* name : {"music_on", "music_off", "sound_on", "sound_off"}) {
        EXPECT_TRUE(home->GetSprite(name)) << name;
        EXPECT_TRUE(main->GetSprite(name)) << name;
    }
    for (const char* name : {"3x3", "4x4", "5x5", "6x6"}) EXPECT_TRUE(home->GetSprite(name)) << name;
    for (const char* name : {"on", "off"}) EXPECT_TRUE(main->GetSprite(name)) << name;
}

}  // namespace
