/*
 * Waits until the game link reports ready, then attaches one handler that plays this component's
 * sound. The audio manager is looked up afresh on each play, so a missing one means silence.
 */
#include "services/AudioController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/GameLink.h"

namespace {

// The climb starts at the object itself, so the nearest button wins; null comes back once the
// parents run out.
engine::Button* ButtonOnSelfOrParent(engine::GameObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (auto* button = object->GetComponent<engine::Button>()) return button;
    }
    return nullptr;
}

}  // namespace

void AudioController::Start() { StartTask(ConnectWhenReady()); }

engine::Task AudioController::ConnectWhenReady() {
    co_await engine::WaitUntil([] { return GameLink::Current().isReady(); });
    // The handlers may outlive this component; they hold a weak reference to it.
    const engine::Ref<AudioController> self(this);
    if (engine::Button* button = ButtonOnSelfOrParent(gameObject())) {
        button->onClick.AddListener([self] {
            if (self) self->Play();
        });
    } else if (auto* toggle = gameObject()->GetComponent<engine::Toggle>()) {
        // Reached only when no button was found, so a toggle under a button stays without its own
        // sound. The new value is ignored.
        toggle->onValueChanged.AddListener([self](bool) {
            if (self) self->Play();
        });
    }
}

void AudioController::Play() const {
    if (AudioManager* manager = GameLink::Current().audioManager()) manager->PlaySound(mMusicType);
}
