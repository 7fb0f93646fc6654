#include "services/AdsController.h"

#include "engine/io/Log.h"

void AdsController::ShowInterstitialAd() {
    engine::Log::Info("Interstitial ad is not ready yet.");
}
