#pragma once
// What a round needs around it in tests: a live engine, a fresh temporary save folder and started
// resources and level-progress services (bound for injection). Everything is put back on
// destruction. One per test.
#include <memory>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/input/PointerInput.h"
#include "support/FakeRenderBackend.h"

namespace engine {
class GameObject;
}
namespace tavik {
class ResourcesService;
class LevelsProgressService;
}  // namespace tavik

namespace roundtest {

class RoundEnvironment {
public:
    RoundEnvironment();
    ~RoundEnvironment();
    RoundEnvironment(const RoundEnvironment&) = delete;
    RoundEnvironment& operator=(const RoundEnvironment&) = delete;

    // One engine frame of `dt` seconds.
    void Frame(float dt = 1.f / 60.f);
    // One frame that reports the application going to (true) or returning from the background.
    void PauseFrame(bool paused);
    // Asks the engine to quit (components hear OnApplicationQuit once).
    void Quit();

    // <temp>/com.tavik.test and a file in it.
    std::string SaveFolder() const { return _root + "/com.tavik.test"; }
    std::string InSaveFolder(const std::string& name) const { return SaveFolder() + "/" + name; }
    const std::string& DataFolder() const { return _root; }

    engine::Engine& GetEngine() { return *_engine; }
    tavik::ResourcesService* resources = nullptr;
    tavik::LevelsProgressService* progress = nullptr;
    engine::GameObject* services = nullptr;

private:
    std::string _root;
    std::unique_ptr<testsupport::FakeRenderBackend> _backend;
    std::unique_ptr<engine::Engine> _engine;
    engine::FrameInput _input;
};

}  // namespace roundtest
