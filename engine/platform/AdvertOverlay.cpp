#include "engine/platform/AdvertOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClosesOnBack.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The game's palette, so that the placeholder looks like part of it.
constexpr Color kBackgroundTop = Color::Hex(0x17202E);
constexpr Color kBackgroundBottom = Color::Hex(0x0E141D);
constexpr Color kSurface = Color::Hex(0x223044);
constexpr Color kRaised = Color::Hex(0x2C3D55);
constexpr Color kHairline = Color::Hex(0x3A4E6B);
constexpr Color kAmber = Color::Hex(0xF5A623);
constexpr Color kTeal = Color::Hex(0x2EC4B6);
constexpr Color kLabel = Color::Hex(0xC9D3E0);
constexpr Color kDisabled = Color::Hex(0x7D8CA3);
constexpr Color kDarkText = Color::Hex(0x1B1B1B);

// Above the scenes, below the toasts, so that status toasts show over an advert.
constexpr int kSortingOrder = 20000;
// Shared by the track and by Refresh, which scales the fill to it, so a full bar covers the track
// exactly.
constexpr float kProgressWidth = 840.0f;

constexpr const char* kNote =
    "A local stand-in for an advertising network: nothing is loaded from or sent over the network.";

// Raycasts are off by default, so that plain decoration does not take the pointer. Only the close
// button and the picture ask for them, because their Button needs to be hit.
Image* AddFill(GameObject* object, Color color, const std::shared_ptr<Sprite>& sprite, bool raycast = false) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->raycastTarget = raycast;
    return image;
}

}  // namespace

// The canvas and the overlay sit on the root object, which stays active for good; Build hangs the
// visible part below it. The hook keeps a weak Ref instead of the bare pointer, so it does nothing
// once the overlay is gone.
AdvertOverlay* AdvertOverlay::Create(World& world) {
    GameObject* root = world.CreateObject("AdvertOverlay");
    world.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    auto* overlay = root->AddComponent<AdvertOverlay>();
    overlay->Build();
    // After the UI system's own hook, which fills this frame's keys.
    world.AddBeforeUpdateHook([weak = Ref<AdvertOverlay>(overlay)] {
        if (AdvertOverlay* host = weak.get()) host->TakeBackKey();
    });
    return overlay;
}

// Runs once, from Create. It makes the whole widget tree and keeps Refs only to the parts that
// Present, Close and Refresh change later. Texts that depend on the advert start empty and are
// filled in before the screen is first shown.
void AdvertOverlay::Build() {
    // A delivery that waits wakes a still window when it is due; the frame delivers it.
    RegisterInvokable(kDueName, [] {});
    World& w = world();
    const auto buttonShape = MakeRoundedRectSprite(28);
    const auto panelShape = MakeRoundedRectSprite(40);

    GameObject* screen = w.CreateObject("AdvertScreen", gameObject());
    Stretch(screen->rect());
    auto* background = screen->AddComponent<Image>();
    background->sprite = MakeVerticalGradientSprite(kBackgroundTop, kBackgroundBottom);
    background->raycastTarget = true;  // nothing under the advert takes the pointer
    // The back key closes the advert where its close button would, and nothing behind it.
    screen->AddComponent<ClosesOnBack>()->close = [this] { Close(); };
    screen_ = screen;

    GameObject* badge = w.CreateObject("AdvertBadge", screen);
    Place(badge->rect(), {0.0f, 1.0f}, {48.0f, -56.0f}, {120.0f, 88.0f});
    AddFill(badge, kAmber, buttonShape);
    GameObject* badgeText = w.CreateObject("Label", badge);
    Stretch(badgeText->rect());
    AddText(*badgeText, "AD", 40, kDarkText, TextAnchor::MiddleCenter, FontWeight::Medium);

    GameObject* kind = w.CreateObject("AdvertKind", screen);
    Place(kind->rect(), {0.0f, 1.0f}, {196.0f, -56.0f}, {520.0f, 88.0f});
    kind_ = AddText(*kind, "", 40, kLabel, TextAnchor::MiddleLeft);

    GameObject* close = w.CreateObject("AdvertClose", screen);
    Place(close->rect(), {1.0f, 1.0f}, {-48.0f, -40.0f}, {300.0f, 120.0f});
    auto* closeFill = AddFill(close, kRaised, buttonShape, true);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeFill;
    closeButton->colors.disabled = Color::White();  // the label says why it waits
    closeButton->onClick.AddListener([this] { Close(); });
    close_ = closeButton;
    closeFill_ = closeFill;
    GameObject* closeText = w.CreateObject("Label", close);
    Stretch(closeText->rect());
    closeLabel_ = AddText(*closeText, "", 40, Color::White(), TextAnchor::MiddleCenter, FontWeight::Medium);

    GameObject* card = w.CreateObject("AdvertCard", screen);
    Place(card->rect(), {0.5f, 0.5f}, {0.0f, 20.0f}, {936.0f, 1240.0f});
    AddFill(card, kSurface, panelShape);

    GameObject* title = w.CreateObject("AdvertTitle", card);
    Place(title->rect(), {0.5f, 1.0f}, {0.0f, -60.0f}, {840.0f, 100.0f});
    AddText(*title, "Advert placeholder", 72, Color::White(), TextAnchor::MiddleCenter, FontWeight::Medium);

    GameObject* picture = w.CreateObject("AdvertPicture", card);
    Place(picture->rect(), {0.5f, 1.0f}, {0.0f, -200.0f}, {840.0f, 472.0f});
    auto* pictureFill = AddFill(picture, kRaised, buttonShape, true);
    auto* pictureButton = picture->AddComponent<Button>();
    pictureButton->targetGraphic = pictureFill;
    // A click only raises the event: the advert stays up and its timing goes on. The check of
    // shown_ covers a click that arrives when no advert is held.
    pictureButton->onClick.AddListener([this] {
        if (shown_ && shown_->events.clicked) RaiseEvent(shown_->events.clicked);
    });
    GameObject* pictureText = w.CreateObject("Label", picture);
    Stretch(pictureText->rect());
    picture_ = AddText(*pictureText, "", 200, kAmber, TextAnchor::MiddleCenter, FontWeight::Medium);

    GameObject* track = w.CreateObject("AdvertProgress", card);
    Place(track->rect(), {0.5f, 1.0f}, {0.0f, -720.0f}, {kProgressWidth, 24.0f});
    AddFill(track, kHairline, MakeRoundedRectSprite(12));
    GameObject* fill = w.CreateObject("Fill", track);
    // Starts with no width; Refresh sets sizeDelta.x as the advert plays.
    Place(fill->rect(), {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 24.0f});
    progressFill_ = AddFill(fill, kTeal, MakeRoundedRectSprite(12));

    GameObject* message = w.CreateObject("AdvertMessage", card);
    Place(message->rect(), {0.5f, 1.0f}, {0.0f, -800.0f}, {840.0f, 180.0f});
    message_ = AddText(*message, "", 40, kLabel, TextAnchor::MiddleCenter);

    GameObject* note = w.CreateObject("AdvertNote", card);
    Place(note->rect(), {0.5f, 0.0f}, {0.0f, 60.0f}, {840.0f, 170.0f});
    note_ = AddText(*note, "", 32, kDisabled, TextAnchor::LowerCenter);

    // Only the child screen is switched off, not the root: the root's Update must keep running to
    // deliver load callbacks and main-thread actions while no advert shows.
    screen->SetActive(false);
}

// The due time is absolute: a delay of 2.0 asked for at 10.0 falls due at 12.0. A positive delay
// also schedules the empty kDueName call, which wakes the window. A zero delay needs none, since
// it is due at once and NeedsNextFrame already reports it.
void AdvertOverlay::Deliver(double delaySeconds, std::function<void()> deliver) {
    pending_.push_back({world().time().timeWithPauses() + delaySeconds, std::move(deliver)});
    if (delaySeconds > 0.0) Invoke(kDueName, delaySeconds);
}

// Events take the queue with no delay instead of being called here, so a handler runs on a worker
// and never inside Present or Close.
void AdvertOverlay::RaiseEvent(std::function<void()> event) { Deliver(0.0, std::move(event)); }

// Expects a claimed advert and a free screen, which AdvertSdk::Show checks first. The handlers are
// copied into shown_, so a later SetEvents does not change this showing. For an interstitial,
// rewarded is empty.
void AdvertOverlay::Present(std::shared_ptr<Advert> advert, AdvertSdk::RewardCallback rewarded) {
    const bool video = advert->format() == AdFormat::Rewarded;
    shown_ = Shown{advert, advert->Events(), std::move(rewarded), world().time().timeWithPauses()};
    if (Text* kind = kind_.get()) kind->text = video ? "Rewarded video" : "Interstitial advert";
    if (Text* note = note_.get()) note->text = std::string(kNote) + "\nUnit " + advert->unitId();
    if (GameObject* screen = screen_.get()) screen->SetActive(true);
    // A full-screen advert covers the game as another app would: the game is paused
    // under it, and its clock leaves the advert out.
    world().SetApplicationPaused(true, World::PauseCause::Advert);
    Log::Info(std::string("advert stand-in: showing the ") + (video ? "rewarded video" : "interstitial") +
              " of unit " + advert->unitId());
    // Must come after shown_ is set, as Refresh returns at once without it. It fills the labels
    // now, so the first picture does not carry the texts of the advert before.
    Refresh();
    const AdEvents& events = shown_->events;
    if (events.opened) RaiseEvent(events.opened);
    if (events.impression) RaiseEvent(events.impression);
    // The handler is copied into the closure because it takes an argument, while the queue holds
    // functions without any. The amount reported is zero.
    if (events.paid) RaiseEvent([paid = events.paid] { paid(AdValue{"USD", 0}); });
}

// A rewarded video can be closed at any moment, at the price of the reward. An interstitial that
// appeared at 10.0 can be closed from 13.0 on.
bool AdvertOverlay::closable() const {
    if (!shown_) return false;
    return shown_->advert->format() == AdFormat::Rewarded ||
           world().time().ReachedWithPauses(shown_->since + AdvertSdk::kInterstitialCloseAfterSeconds);
}

double AdvertOverlay::ShownSeconds() const { return shown_ ? world().time().timeWithPauses() - shown_->since : 0.0; }

void AdvertOverlay::Close() {
    if (!closable()) return;
    // Moved out before the reset, because the log line and the closed event below still need the
    // advert and its handlers. With shown_ empty, a second Close in the same frame stops at the
    // check above.
    const Shown shown = std::move(*shown_);
    shown_.reset();
    if (GameObject* screen = screen_.get()) screen->SetActive(false);
    // Lifts the pause that Present set, under the same cause.
    world().SetApplicationPaused(false, World::PauseCause::Advert);
    Log::Info(shown.earned || shown.advert->format() == AdFormat::Interstitial
                  ? "advert stand-in: closed"
                  : "advert stand-in: the video was closed before its end; no reward");
    if (shown.events.closed) RaiseEvent(shown.events.closed);
}

// Derives every widget from shown_ and the clock and keeps no state of its own, so it can be
// called at any time. Each Ref is checked, as a widget may already be destroyed.
void AdvertOverlay::Refresh() {
    if (!shown_) return;
    const bool video = shown_->advert->format() == AdFormat::Rewarded;
    const double length = video ? AdvertSdk::kRewardedVideoSeconds : AdvertSdk::kInterstitialCloseAfterSeconds;
    const double seconds = ShownSeconds();
    const double left = std::max(0.0, length - seconds);
    // Rounds up, so the countdown reads 3 from the start and 1 until the very end. The tiny amount
    // taken off absorbs floating-point error: 2.0000000001 seconds left shows 2, not 3.
    const int wholeLeft = static_cast<int>(std::ceil(left - 1e-9));
    const bool canClose = closable();

    if (Button* close = close_.get()) close->interactable = canClose;
    // Once the reward is in, closing is the one thing left to do.
    const bool primary = video && shown_->earned;
    if (Image* fill = closeFill_.get()) fill->color = primary ? kAmber : kRaised;
    if (Text* label = closeLabel_.get()) {
        label->text = canClose ? "Close" : "Close in " + std::to_string(wholeLeft);
        label->color = primary ? kDarkText : canClose ? Color::White() : kDisabled;
    }
    if (Text* picture = picture_.get()) {
        picture->text = video && !shown_->earned ? std::to_string(wholeLeft) : "AD";
        picture->color = video && shown_->earned ? kTeal : kAmber;
    }
    if (Image* fill = progressFill_.get()) {
        // The clamp keeps a video that stays open past its end from overrunning the track. An
        // interstitial at 1.5 of its 3 seconds gives 0.5, a fill 420 wide.
        const double done = std::clamp(seconds / length, 0.0, 1.0);
        fill->gameObject()->rect().sizeDelta.x = static_cast<float>(done) * kProgressWidth;
    }
    if (Text* message = message_.get()) {
        if (!video) {
            message->text = "The game goes on when you close this advert.";
        } else if (shown_->earned) {
            message->text = "Reward earned. Close the video to go back to the game.";
        } else {
            message->text = "Watch the video to its end to earn the reward.\nClosing it sooner earns nothing.";
        }
    }
}

// Drops Escape from this frame's pressed keys while an advert is up, so game code that reads them
// during its update does not react to it too.
void AdvertOverlay::TakeBackKey() {
    if (!shown_) return;
    UiSystem* ui = UiSystem::Current();
    if (ui == nullptr) return;
    InputState& input = ui->input();
    input.pressedThisFrame.erase(Key::Escape);
}

void AdvertOverlay::PollJobs() {
    std::erase_if(jobs_, [](BackgroundJob<bool>& job) { return job.isDone(); });
}

void AdvertOverlay::StartDue() {
    // Due entries are first moved out to a list of their own, so pending_ is settled before a
    // callback starts. They start in the order they were queued, not sorted by due time.
    std::vector<std::function<void()>> due;
    std::erase_if(pending_, [&](Pending& pending) {
        if (!world().time().ReachedWithPauses(pending.due)) return false;
        due.push_back(std::move(pending.deliver));
        return true;
    });
    for (auto& deliver : due) {
        // Each callback gets a job of its own, so on the real clock two that fall due together may
        // overlap. The returned value is not read; only isDone matters.
        jobs_.emplace_back([deliver = std::move(deliver)] {
            deliver();
            return true;
        });
        // On the virtual clock this waits for the worker, so the callback's effects are
        // in place before anything else of this frame runs.
        if (jobs_.back().isDone()) jobs_.pop_back();
    }
}

// Entries still waiting do not count: their scheduled call wakes the window in time, and the
// window can stay still until then.
bool AdvertOverlay::NeedsNextFrame() const {
    const bool due = std::any_of(pending_.begin(), pending_.end(),
                                 [&](const Pending& pending) { return world().time().ReachedWithPauses(pending.due); });
    return shown_ || due || !jobs_.empty() || AdvertSdk::HasMainThreadActions();
}

// The order matters. Main-thread actions go first, so an advert they present is drawn in this
// frame. The reward is settled before Refresh, so the labels show it at once. StartDue goes last,
// so events raised above with no delay start in the same frame.
void AdvertOverlay::Update() {
    AdvertSdk::RunMainThreadActions();
    PollJobs();
    if (shown_) {
        const bool video = shown_->advert->format() == AdFormat::Rewarded;
        // The earned flag makes the reward a single one, however long the video stays open after
        // its end.
        if (video && !shown_->earned && world().time().ReachedWithPauses(shown_->since + AdvertSdk::kRewardedVideoSeconds)) {
            shown_->earned = true;
            Log::Info("advert stand-in: the video played to its end; reward granted");
            if (shown_->rewarded) {
                Deliver(0.0, [rewarded = shown_->rewarded] {
                    rewarded(AdReward{AdvertSdk::kRewardType, AdvertSdk::kRewardAmount});
                });
            }
        }
        Refresh();
    }
    StartDue();
}

void AdvertOverlay::OnDestroy() {
    // Callbacks under way finish before the world they report to goes.
    jobs_.clear();
    pending_.clear();
    shown_.reset();
    // Comes last, because callbacks that finish while jobs_ is cleared may still queue actions,
    // and those must not run in a later world.
    AdvertSdk::DiscardMainThreadActions();
}

}  // namespace engine
