/*
 * Builds what a round test runs in, in a fixed order: the data folder, then the engine on a fake
 * render backend, then one game object with two services. Frames share a single input record whose
 * events are emptied after each step, and the destructor puts the process-wide state back.
 */
#include "support/RoundEnvironment.h"

#include <filesystem>

#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "support/TestDataFolder.h"

namespace roundtest {

RoundEnvironment::RoundEnvironment() {
    // Comes first because it also unbinds injected services; run later, it would drop the two
    // added below.
    _root = testsupport::UseFreshDataFolder("mirrun-round-");

    _backend = std::make_unique<testsupport::FakeRenderBackend>();
    _engine = std::make_unique<engine::Engine>();
    _engine->SetRenderBackend(_backend.get());

    services = engine::GameObject::Create("Services");
    resources = services->AddComponent<tavik::ResourcesService>();
    progress = services->AddComponent<tavik::LevelsProgressService>();
    resources->Init(nullptr, {});
    progress->Init(nullptr, {});
}

RoundEnvironment::~RoundEnvironment() {
    tavik::InjectService::Clear();
    _engine.reset();
    engine::Preferences::Reset();
    engine::Application::Reset();
    engine::Time::SetTimeScale(1.f);
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void RoundEnvironment::Frame(float dt) {
    _engine->Step(_input, dt);
    // Without this the next frame would report the same presses again; pauseChanged is left to
    // PauseFrame.
    _input.pointers.clear();
    _input.keys.clear();
}

}  // namespace roundtest

namespace roundtest {

void RoundEnvironment::PauseFrame(bool paused) {
    _input.pauseChanged = true;
    _input.paused = paused;
    Frame();
    _input.pauseChanged = false;
}

void RoundEnvironment::Quit() { _engine->Quit(); }

}  // namespace roundtest
