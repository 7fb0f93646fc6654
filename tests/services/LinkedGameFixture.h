#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/scene/Ref.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "tests/engine/WorldFixture.h"
#include "tests/engine/audio/WavFixture.h"

// A stand-in for the game object: a kept object for the managers, and the ready flag,
// sound bundle and sound switch the services read through the game link.
class LinkedGameFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        game_ = world_->CreateObject("Game");
        world_->DontDestroyOnLoad(game_);
        GameLink::Install({[this] { return ready_; }, [this] { return soundBundle_; }, [this] { return soundOn_; },
                           [this] { return audioManager_.get(); }});
    }

    void TearDown() override {
        GameLink::Reset();
        WorldFixture::TearDown();
    }

    // A sound bundle with the given clips, each `seconds` long.
    static std::shared_ptr<engine::AssetBundle> SoundBundle(const std::vector<std::string>& clips, double seconds) {
        engine::BundleWriter writer;
        for (const std::string& clip : clips) writer.Add(clip, engine::AssetType::Audio, MakeWav(seconds));
        std::string error;
        return engine::AssetBundle::LoadFromMemory("sound", writer.Bytes(), error);
    }

    engine::GameObject* game_ = nullptr;
    bool ready_ = false;
    bool soundOn_ = true;
    std::shared_ptr<engine::AssetBundle> soundBundle_;
    engine::Ref<AudioManager> audioManager_;
};
