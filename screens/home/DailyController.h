#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The daily entry of the home screen: today's boards at each size the day offers, played
// in practice from their codes.
class DailyController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mPanel;     // the dimmed layer holding the panel
    engine::Ref<engine::GameObject> mSubtitle;  // the day's number

    void Open();
    void Close();
    void OnDailySizeButtonClicked(int size);

    // The operations above by name, for scripts and tests.
    static void BindOperations(engine::World& world);

protected:
    void Start() override;
    bool NeedsNextFrame() const override { return false; }
};
