/*
 * Queues textures from any thread until a window collects them, with one mutex guarding both the
 * queue and the switch that opens it. Weak pointers keep an offer from holding its texture alive.
 */
#include "engine/gfx/DisplayOffers.h"

#include <mutex>

namespace engine {
namespace {

struct Offers {
    std::mutex mutex;
    bool taking = false;
    std::vector<std::weak_ptr<Texture>> waiting;
};

Offers& State() {
    static Offers offers;
    return offers;
}

}  // namespace

void OfferForDisplay(const std::shared_ptr<Texture>& texture) {
    Offers& offers = State();
    std::lock_guard lock(offers.mutex);
    if (offers.taking && texture) offers.waiting.push_back(texture);
}

void TakeDisplayOffers(bool taking) {
    Offers& offers = State();
    std::lock_guard lock(offers.mutex);
    offers.taking = taking;
    // Leftover offers must not reach a window that starts taking later.
    if (!taking) offers.waiting.clear();
}

std::vector<std::shared_ptr<Texture>> TakenDisplayOffers() {
    Offers& offers = State();
    std::lock_guard lock(offers.mutex);
    std::vector<std::shared_ptr<Texture>> taken;
    for (const auto& weak : offers.waiting) {
        // Textures freed since their offer are skipped.
        if (auto texture = weak.lock()) taken.push_back(std::move(texture));
    }
    offers.waiting.clear();
    return taken;
}

}  // namespace engine
