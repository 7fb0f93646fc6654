/*
 * Plays the end of a won game as one task on a picture object laid over the board. Show places the
 * card, builds the picture with its light band, records the labels' alphas and starts Run, which
 * goes through fade, sound, sweep and card rise. Finish stops that task early and sets the end
 * state directly. The static methods find the moment again through the game area. Update destroys
 * the picture when the game is no longer over, and OnDestroy then gives the labels their alphas
 * back.
 */
#include "screens/widgets/WinMoment.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "play/GameLogicBase.h"
#include "screens/widgets/WholePicture.h"
#include "services/AudioManager.h"
#include "services/GameLink.h"
#include "shell/Preferences.h"

namespace {

// The name is also the key by which MomentOf finds a moment already on the board.
const std::string kPictureName = "FinishedPicture";
constexpr float kSweepAngle = 20.0f;  // degrees from the vertical
constexpr float kSweepWidth = 0.4f;   // of the picture's side

// Quick at first and slow towards the end: 0.5 becomes 0.75, while 0 and 1 stay as they are.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// A soft white band, brightest along its middle: the light that crosses the picture.
std::shared_ptr<engine::Sprite> SweepSprite() {
    constexpr int width = 64;
    auto texture = std::make_shared<engine::Texture>(width, 1, engine::TextureFormat::RGBA32);
    std::vector<engine::Color> pixels(width);
    for (int x = 0; x < width; ++x) {
        // The distance from the middle in quarter widths, about -2 to 2, so the alpha falls from
        // nearly 0.55 in the middle to about 0.01 at the ends and the band shows no hard edge.
        const float d = (static_cast<float>(x) + 0.5f - width * 0.5f) / (width * 0.25f);
        pixels[static_cast<std::size_t>(x)] = {1.0f, 1.0f, 1.0f, 0.55f * std::exp(-d * d)};
    }
    texture->SetPixels(0, 0, width, 1, pixels);
    texture->Apply();
    return engine::Sprite::FromTexture(std::move(texture), "win_sweep");
}

engine::GameObject* CardOf(const GameLogicBase& c) {
    engine::GameObject* root = c.mWinPanel.get();
    return root != nullptr ? root->FindChild("Panel") : nullptr;
}

WinMoment* MomentOf(const GameLogicBase& c) {
    engine::GameObject* area = c.mGameAreaImage.get();
    engine::GameObject* picture = area != nullptr ? area->FindChild(kPictureName) : nullptr;
    return picture != nullptr ? picture->GetComponent<WinMoment>() : nullptr;
}

// From just below the bottom edge (0) up to where the card rests (1).
void PlaceCard(engine::GameObject& card, float progress) {
    const float half = card.rect().sizeDelta.y * 0.5f;
    const float rest = WinMoment::kCardBottom + half;
    // For a card 200 high, half is 100 and rest is 116: progress 0 gives -100, which puts its top
    // on the edge, and progress 1 gives 116.
    card.rect().anchoredPosition.y = rest - (1.0f - progress) * (rest + half);
}

// Runs `step` with the eased progress every frame for `seconds` of engine time, then with 1.
engine::Task Over(engine::World& world, double seconds, std::function<void(float)> step) {
    const double begin = world.time().time();
    while (seconds > 0.0) {
        const double t = (world.time().time() - begin) / seconds;
        // Leaving before t reaches 1 lets the last call below pass exactly 1, however late the
        // frame came. With zero seconds only that call runs, and no frame is waited for.
        if (t >= 1.0) break;
        step(EaseOut(static_cast<float>(t)));
        co_await engine::NextFrame();
    }
    step(1.0f);
}

}  // namespace

void WinMoment::Show(GameLogicBase& c, bool visible) {
    engine::GameObject* root = c.mWinPanel.get();
    if (root == nullptr) return;
    root->SetActive(visible);
    if (!visible) return;
    // A second picture must not be laid over the first, so a repeated call only brings the running
    // moment to its end.
    if (WinMoment* running = MomentOf(c)) {
        running->Finish();
        return;
    }
    engine::GameObject* area = c.mGameAreaImage.get();
    std::shared_ptr<engine::Sprite> whole = WholePicture(c);
    // The card waits below the bottom edge, its texts already there.
    if (engine::GameObject* card = CardOf(c)) {
        card->SetActive(true);
        PlaceCard(*card, area == nullptr || !whole ? 1.0f : 0.0f);
    }
    if (area == nullptr || !whole) {
        // Without the picture there is nothing to look at: the card at once.
        if (AudioManager* audio = GameLink::Current().audioManager()) audio->PlaySound(GameSoundType::win);
        return;
    }
    engine::GameObject* picture = c.world().CreateObject(kPictureName, area);
    engine::Stretch(picture->rect());
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = std::move(whole);
    // The picture covers the game area, so it must not catch the taps itself.
    image->raycastTarget = false;
    image->color.a = 0.0f;

    engine::GameObject* sweep = c.world().CreateObject("Sweep", picture);
    const float side = area->rect().sizeDelta.x;
    // Twice as tall as the picture's side, so the band still spans it from top to bottom when
    // tilted.
    sweep->rect().sizeDelta = {side * kSweepWidth, side * 2.0f};
    sweep->rect().rotationZ = -kSweepAngle;
    auto* light = sweep->AddComponent<engine::Image>();
    light->sprite = SweepSprite();
    light->raycastTarget = false;
    sweep->SetActive(false);

    auto* moment = picture->AddComponent<WinMoment>();
    moment->board_ = &c;
    moment->sweep_ = sweep;
    // Each graphic's own alpha is kept, as the fade scales it and OnDestroy puts it back.
    for (const GameLogicBase::ObjectRef* strip : {&c.mABC_1, &c.mABC_2, &c.m123_1, &c.m123_2}) {
        if (engine::GameObject* object = strip->get()) {
            for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>())
                moment->labels_.push_back({graphic, graphic->color.a});
        }
    }
    // Started last, because Run and the steps it calls rely on board_, sweep_ and labels_.
    moment->run_ = moment->StartTask(moment->Run());
}

void WinMoment::OnTap(GameLogicBase& c) {
    WinMoment* moment = MomentOf(c);
    if (moment != nullptr && !moment->finished_) {
        moment->Finish();
        return;
    }
    if (engine::GameObject* card = CardOf(c)) card->SetActive(!card->activeSelf());
}

bool WinMoment::Settled(const GameLogicBase& c) {
    const engine::GameObject* root = c.mWinPanel.get();
    if (root == nullptr || !root->activeSelf()) return false;
    const WinMoment* moment = MomentOf(c);
    // No moment under a visible panel means there was no picture to show, so the card is already
    // at rest.
    return moment == nullptr || moment->finished_;
}

engine::Task WinMoment::Run() {
    co_await Over(world(), shell::AnimationSeconds(kFadeSeconds), [this](float p) { SetFade(p); });
    PlaySound();
    const double sweepSeconds = shell::AnimationSeconds(kSweepSeconds);
    if (engine::GameObject* sweep = sweep_.get(); sweep != nullptr && sweepSeconds > 0.0) {
        sweep->SetActive(true);
        // When the stretched picture's sizeDelta holds no width, the side comes from the band,
        // whose height was set to twice the side.
        const float side = gameObject()->rect().sizeDelta.x > 0.0f ? gameObject()->rect().sizeDelta.x
                                                                   : sweep->rect().sizeDelta.y * 0.5f;
        co_await Over(world(), sweepSeconds, [sweep, side](float p) {
            // With a side of 100 the band's centre goes from -90 to 90. Half its width and the
            // lean of its tilt take up about 40 beyond the picture's half of 50, so it starts and
            // ends just outside.
            sweep->rect().anchoredPosition.x = (p - 0.5f) * side * (1.0f + 2.0f * kSweepWidth);
        });
    }
    if (engine::GameObject* sweep = sweep_.get()) sweep->SetActive(false);
    GameLogicBase* board = board_.get();
    engine::GameObject* card = board != nullptr ? CardOf(*board) : nullptr;
    // The panel may have been hidden during the fade or the sweep; the card then stays where it
    // is. A card that was found also means that mWinPanel is not null.
    if (card != nullptr && board->mWinPanel->activeSelf()) {
        card->SetActive(true);
        co_await Over(world(), shell::AnimationSeconds(kRiseSeconds), [this](float p) { ShowCard(p); });
    }
    finished_ = true;
}

void WinMoment::SetFade(float progress) {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) image->color.a = progress;
    for (const Faded& faded : labels_) {
        // Computed from the stored alpha, not the current one, so repeated steps don't add up: 0.8
        // at progress 0.25 gives 0.6.
        if (engine::Graphic* graphic = faded.graphic.get()) graphic->color.a = faded.alpha * (1.0f - progress);
    }
}

void WinMoment::ShowCard(float progress) {
    GameLogicBase* board = board_.get();
    if (engine::GameObject* card = board != nullptr ? CardOf(*board) : nullptr) PlaceCard(*card, progress);
}

void WinMoment::Finish() {
    if (finished_) return;
    // Run has to stop before the end state is set, or its next step would move the card or the
    // fade back.
    StopTask(run_);
    SetFade(1.0f);
    if (engine::GameObject* sweep = sweep_.get()) sweep->SetActive(false);
    GameLogicBase* board = board_.get();
    if (engine::GameObject* card = board != nullptr ? CardOf(*board) : nullptr) {
        card->SetActive(true);
        ShowCard(1.0f);
    }
    // Run plays the sound after the fade, so a tap during the sweep must not play it again.
    if (!soundPlayed_) PlaySound();
    finished_ = true;
}

void WinMoment::PlaySound() {
    soundPlayed_ = true;
    if (AudioManager* audio = GameLink::Current().audioManager()) audio->PlaySound(GameSoundType::win);
}

void WinMoment::Update() {
    const GameLogicBase* board = board_.get();
    if (board == nullptr || board->mGameStatus != GameStatus::Enum_Over) world().Destroy(gameObject());
}

// The labels belong to the board and outlive the picture, so they would stay invisible without
// this.
void WinMoment::OnDestroy() {
    for (const Faded& faded : labels_) {
        if (engine::Graphic* graphic = faded.graphic.get()) graphic->color.a = faded.alpha;
    }
}
