#pragma once

#include "engine/scene/Component.h"

// The advert controller: joins the game object once the tutorial has been passed and
// stays for the rest of the process. The advertising connection itself belongs to the
// campaign's advert work; until then it holds no advert and shows none.
class AdsController : public engine::Component {
public:
    // Shows the interstitial that is held; with none, says so in the log.
    void ShowInterstitialAd();
};
