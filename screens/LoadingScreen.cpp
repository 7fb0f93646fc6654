/*
 * Draws the start-up screen and keeps it in step with Game. BuildLoadingScene creates the objects
 * and hands the LoadingScreen component references to those it has to move, recolour or hide.
 * Update then turns world time into tile positions and Game's progress into the width of the bar.
 * A start-up failure takes over from that: the progress part is skipped, ShowFailure swaps the bar
 * for a panel with the reason, and Escape or the Quit button ends the program. The world's target
 * frame rate is changed on the way, so OnDestroy puts the default back.
 */
#include "screens/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shapes.h"
#include "screens/Style.h"
#include "screens/UiBuilder.h"
#include "shell/Game.h"
#include "shell/LoadingController.h"
#include "shell/LocalLanguageController.h"

namespace {

// A tile is 120 wide on a pitch of 136, which leaves a gap of 16 between neighbours.
constexpr float kTileSize = 120.0f;
constexpr float kBarWidth = 600.0f;
constexpr float kBarHeight = 20.0f;
// One cycle lasts 0.9 seconds: the row rests for 0.55, then slides for 0.35.
constexpr double kHoldSeconds = 0.55;
constexpr double kSlideSeconds = 0.35;
constexpr double kStallSeconds = 0.5;

// Expects t from 0 to 1, which Update ensures by clamping. The curve is flat at both ends, so a
// slide starts and stops gently: 0.25 gives about 0.16, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void LoadingScreen::Awake() {
    // The fonts are read while the window opens.
    engine::FontLibrary::WarmInBackground();
    mAwokeAt = world().time().time();
    world().SetSceneComposing(kQuietSeconds > 0.0);
}

void LoadingScreen::Update() {
    // A failure ends the quiet time early, so that its panel is not held back.
    if (world().sceneComposing() &&
        (Game::mStartupFailure || world().time().time() - mAwokeAt >= kQuietSeconds)) {
        world().SetSceneComposing(false);
    }
    const double now = world().time().time();
    double elapsed = now - mCycleStart;
    if (elapsed >= kHoldSeconds + kSlideSeconds) {
        // One slide done: the row has moved one place to the right.
        std::rotate(mRowColors.rbegin(), mRowColors.rbegin() + 1, mRowColors.rend());
        // Time past the end of the cycle is dropped: after a slow frame the row begins a fresh
        // rest instead of catching up.
        mCycleStart = now;
        elapsed = 0.0;
    }
    // Stays 0 during the rest, then rises to 1: at 0.725 seconds into the cycle it is 0.175 / 0.35
    // = 0.5.
    const float slide = elapsed < kHoldSeconds ? 0.0f : static_cast<float>((elapsed - kHoldSeconds) / kSlideSeconds);
    PlaceTiles(EaseInOut(std::clamp(slide, 0.0f, 1.0f)));

    if (Game::mStartupFailure) {
        ShowFailure(*Game::mStartupFailure);
        if (engine::Input::GetKeyUp(engine::Key::Escape)) engine::Platform::Current().Quit();
        return;
    }
    if (Game* game = Game::Instance()) {
        const float target = game->LoadingProgress();
        // A quarter of the way each 60th of a second, whatever the frame rate.
        const double step = 1.0 - std::pow(0.75, world().time().deltaTime() * 60.0);
        // A frame of a 30th of a second gives a step of 1 - 0.75 * 0.75 = 0.4375, the same as two
        // frames of a 60th.
        mShown += (target - mShown) * static_cast<float>(step);
        // Easing by fractions would only creep towards the target; the last 0.002, little more
        // than one unit of bar width, is taken in one go.
        if (std::fabs(target - mShown) < 0.002f) mShown = target;
        const double realNow = world().time().realtimeSinceStartup();
        // mLastProgress starts at -1, so a first progress of 0 already counts as a change and
        // starts the stall clock.
        if (target != mLastProgress) {
            mLastProgress = target;
            mProgressChangedAt = realNow;
        }
        const bool advancing = realNow - mProgressChangedAt < kStallSeconds;
        // A rate of 0 lifts the limit. Half a second without a change in progress brings the
        // default back, and the next change lifts it again.
        world().SetTargetFrameRate(advancing ? 0 : engine::World::kDefaultFrameRate);
    }
    if (engine::Image* fill = mProgressFill.get()) {
        // The width runs from 20, a plain disc, to the full 600: a value of 0.5 gives 20 + 580 *
        // 0.5 = 310.
        fill->gameObject()->rect().sizeDelta.x = kBarHeight + (kBarWidth - kBarHeight) * mShown;
    }
}

// The rate belongs to the world, not to this scene, so without this the next screen could inherit
// the unlimited rate.
void LoadingScreen::OnDestroy() { world().SetTargetFrameRate(engine::World::kDefaultFrameRate); }

void LoadingScreen::ShowFailure(const Game::StartupFailure& failure) {
    engine::GameObject* panel = mFailurePanel.get();
    // Update calls this on each frame after a failure. The panel being active marks the work as
    // done, so the platform is told of the failure once.
    if (panel == nullptr || panel->activeSelf()) return;
    for (const auto& shown : mProgress) {
        if (engine::GameObject* object = shown.get()) object->SetActive(false);
    }
    if (engine::Text* reason = mFailureReason.get()) reason->text = failure.reason;
    // The word for quitting comes from the tables unless they are what failed.
    if (engine::Text* quit = mQuitLabel.get(); quit != nullptr && !failure.languageTables) {
        // An empty word leaves the English "Quit" that the button was built with.
        if (const std::string word = LanguageManager::GetStringByEnumValue(LanguageManager::exit); !word.empty())
            quit->text = word;
    }
    panel->SetActive(true);
    engine::Platform::Current().ShowStartupFailure(failure.reason);
}

// Places four tiles for a row of three. At phase 0 they stand at -272, -136, 0 and 136, the first
// hidden by the mask; at phase 1 each is 136 further right and the last is hidden instead.
void LoadingScreen::PlaceTiles(float phase) {
    for (int column = -1; column <= 2; ++column) {
        engine::Image* tile = mSlidingTiles[static_cast<std::size_t>(column + 1)].get();
        if (tile == nullptr) continue;
        tile->gameObject()->rect().anchoredPosition.x = (static_cast<float>(column - 1) + phase) * kTilePitch;
        // Columns -1 and 2 both take colour 2, so the tile leaving on the right comes back on the
        // left. When Update rotates the colours and phase returns to 0, the picture stays the
        // same.
        tile->color = mRowColors[static_cast<std::size_t>((column + 3) % 3)];
    }
}

void BuildLoadingScene(engine::World& world) {
    UiBuilder b(world);
    engine::GameObject* canvas = b.Canvas();
    canvas->AddComponent<LoadingController>();
    auto* screen = canvas->AddComponent<LoadingScreen>();

    // The logo: a 3 x 3 board in the accent colours, its middle row in a mask.
    const engine::Color palette[3][3] = {
        {style::kTeal, style::kAmber, style::kCoral},
        {style::kAmber, style::kCoral, style::kTeal},
        {style::kCoral, style::kTeal, style::kAmber},
    };
    engine::GameObject* logo = b.Centred("Logo", canvas, 0.0f, 300.0f, 3 * LoadingScreen::kTilePitch,
                                         3 * LoadingScreen::kTilePitch);
    for (int row = 0; row < 3; ++row) {
        const float y = (1 - row) * LoadingScreen::kTilePitch;
        if (row == 1) {
            // The mask is as wide as three pitches, 408, which hides a tile waiting a full place
            // outside the row. Positions and colours of these tiles come from PlaceTiles.
            engine::GameObject* band = b.Centred("SlidingRow", logo, 0.0f, y, 3 * LoadingScreen::kTilePitch, kTileSize);
            band->AddComponent<engine::RectMask>();
            for (int column = 0; column < 4; ++column) {
                engine::GameObject* tile = b.Centred("Tile", band, 0.0f, 0.0f, kTileSize, kTileSize);
                screen->mSlidingTiles[static_cast<std::size_t>(column)] = b.Fill(tile, style::kTitle, b.button);
            }
            for (int column = 0; column < 3; ++column) screen->mRowColors[static_cast<std::size_t>(column)] = palette[row][column];
            continue;
        }
        for (int column = 0; column < 3; ++column) {
            engine::GameObject* tile = b.Centred("Tile", logo, (column - 1) * LoadingScreen::kTilePitch, y, kTileSize, kTileSize);
            b.Fill(tile, palette[row][column], b.button);
        }
    }

    engine::GameObject* title = b.Centred("Title", canvas, 0.0f, -10.0f, 900.0f, 140.0f);
    // Empty until the tables are read: the one name of the game in the device's language.
    b.Label(title, "", 112, style::kTitle, engine::TextAnchor::MiddleCenter, engine::FontWeight::Medium);
    title->AddComponent<LocalLanguageController>()->strEnumID = LanguageManager::app_name;

    // A pill-shaped bar: the fill grows from the left end, its round ends kept.
    const auto pill = engine::MakeRoundedRectSprite(static_cast<int>(kBarHeight / 2));
    engine::GameObject* track = b.Centred("ProgressTrack", canvas, 0.0f, -240.0f, kBarWidth, kBarHeight);
    screen->mProgress[0] = track;
    b.Fill(track, style::kSurface, pill);
    engine::GameObject* fill = world.CreateObject("ProgressFill", track);
    // With anchors and pivot at the middle of the track's left edge, a change of sizeDelta.x moves
    // the right end alone.
    fill->rect().anchorMin = fill->rect().anchorMax = fill->rect().pivot = {0.0f, 0.5f};
    fill->rect().sizeDelta = {kBarHeight, kBarHeight};
    screen->mProgressFill = b.Fill(fill, style::kTeal, pill);

    engine::GameObject* loading = b.Centred("LoadingText", canvas, 0.0f, -320.0f, 900.0f, 80.0f);
    screen->mProgress[1] = loading;
    b.Label(loading, "", style::kLabelSize, style::kLabel, engine::TextAnchor::MiddleCenter);
    loading->AddComponent<LocalLanguageController>()->strEnumID = LanguageManager::loading;

    // Why the game cannot start, and the way out. Plain English: the words of the
    // language tables may be what is missing.
    constexpr float kPanelWidth = 920.0f, kPanelHeight = 520.0f, kQuitWidth = 400.0f, kQuitHeight = 120.0f;
    // Reaches from -660 to -140 and so lies over the bar and the loading text, which ShowFailure
    // hides first.
    engine::GameObject* failure = b.Centred("StartupFailure", canvas, 0.0f, -400.0f, kPanelWidth, kPanelHeight);
    b.Fill(failure, style::kSurface, b.panel);
    engine::GameObject* heading = b.Centred("FailureTitle", failure, 0.0f, 180.0f, 820.0f, 90.0f);
    b.Label(heading, "Verotile cannot start", style::kCardTitleSize, style::kCoral, engine::TextAnchor::MiddleCenter,
            engine::FontWeight::Medium);
    engine::GameObject* reason = b.Centred("FailureReason", failure, 0.0f, 30.0f, 820.0f, 190.0f);
    screen->mFailureReason = b.Label(reason, "", style::kLabelSize, style::kLabel, engine::TextAnchor::MiddleCenter);
    engine::Button* quit = b.MakeButton("QuitButton", failure, (kPanelWidth - kQuitWidth) / 2, kPanelHeight - 48.0f - kQuitHeight,
                                        kQuitWidth, kQuitHeight, style::kAmber, "Quit", style::kDarkText);
    screen->mQuitLabel = quit->gameObject()->GetComponentInChildren<engine::Text>();
    quit->onClick.AddListener([] { engine::Platform::Current().Quit(); });
    screen->mFailurePanel = failure;
    // Has to start inactive: ShowFailure takes an active panel to mean that the failure is already
    // shown.
    failure->SetActive(false);
}
