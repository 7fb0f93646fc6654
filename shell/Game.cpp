#include "shell/Game.h"

#include "engine/io/Log.h"
#include "engine/scene/World.h"

Game* Game::Instance() {
    if (Game* existing = mInstance.get()) return existing;
    engine::World* world = engine::World::Current();
    if (world != nullptr) {
        engine::GameObject* object = world->CreateObject("Game");
        world->DontDestroyOnLoad(object);
        mInstance = object->AddComponent<Game>();
    }
    if (!mInstance) engine::Log::Error("Cannot create Game Instance!!!");
    return mInstance.get();
}
