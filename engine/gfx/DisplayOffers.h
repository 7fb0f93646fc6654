#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine {

// Pictures a screen is about to draw (atlas pages, once decoded), offered from any thread
// so that a window can put them on the display in its spare frames instead of in the frame
// that first draws them. Offers are kept only while a window takes them.
void OfferForDisplay(const std::shared_ptr<Texture>& texture);
// The window's side: it starts or stops taking offers, and takes those made since.
void TakeDisplayOffers(bool taking);
std::vector<std::shared_ptr<Texture>> TakenDisplayOffers();

}  // namespace engine
