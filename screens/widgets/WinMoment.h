#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"

class GameLogicBase;

// The finish of a won game over the board: the grid lines, the marks and the edge labels
// fade under the whole picture, a light sweeps across it with the win sound, and only
// then does the result card rise from the bottom edge. It lives on the picture laid over
// the game area, and goes with it, the labels restored, once the game is no longer over.
class WinMoment : public engine::Component {
public:
    // Durations at the normal animation speed.
    static constexpr double kFadeSeconds = 0.4;
    static constexpr double kSweepSeconds = 0.6;
    static constexpr double kRiseSeconds = 0.3;
    // The card's gap above the bottom edge, where it rests.
    static constexpr float kCardBottom = 16.0f;

    // Shows or hides the controller's win panel; showing starts the moment (or, when one is
    // already on the board, shows the card at once).
    static void Show(GameLogicBase& c, bool visible);
    // A tap beside the card: during the moment it jumps to the end, after it the card hides
    // to leave the picture in view, and comes back with the next tap.
    static void OnTap(GameLogicBase& c);
    // The win panel is up and no moment runs on the board, or it has come to its end.
    static bool Settled(const GameLogicBase& c);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Faded {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
    };

    engine::Task Run();
    void SetFade(float progress);
    void ShowCard(float progress);
    void Finish();
    void PlaySound();

    engine::Ref<GameLogicBase> board_;
    engine::Ref<engine::GameObject> sweep_;
    std::vector<Faded> labels_;
    engine::TaskHandle run_;
    bool finished_ = false;
    bool soundPlayed_ = false;
};
