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

// A stand-in for the game object: a kept object for the managers, and what the services
// read through the game link (ready flag, sound and music bundles, sound switch, advert units), with
// the rewarded videos credited and the interstitial clock noted.
class LinkedGameFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        game_ = world_->CreateObject("Game");
        world_->DontDestroyOnLoad(game_);
        GameLink::Install({[this] { return ready_; }, [this] { return soundBundle_; }, [this] { return soundOn_; },
                           [this] { return audioManager_.get(); }, [] { return std::string(kInterstitialUnit); },
                           [] { return std::string(kVideoUnit); }, [this] { ++videoRewards_; },
                           [this](float time) { timeOnLastInterstitialAdShown_ = time; },
                           [this] { return musicApart_ ? musicBundle_ : soundBundle_; }});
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

    static constexpr const char* kInterstitialUnit = "ca-app-pub-1111111111111111/2222222222";
    static constexpr const char* kVideoUnit = "ca-app-pub-1111111111111111/3333333333";

    engine::GameObject* game_ = nullptr;
    bool ready_ = false;
    bool soundOn_ = true;
    std::shared_ptr<engine::AssetBundle> soundBundle_;
    // The music in a bundle of its own, null while it is on its way.
    bool musicApart_ = false;
    std::shared_ptr<engine::AssetBundle> musicBundle_;
    engine::Ref<AudioManager> audioManager_;
    int videoRewards_ = 0;
    float timeOnLastInterstitialAdShown_ = -1.0f;
};
