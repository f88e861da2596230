#pragma once
// Small developer components, and the installer that brings the developer tools into a run.
//
// TextVersion: when it starts and the advanced application data is installed, the Text on its
//   object reads "v: <Version>.<VersionCode>".
// DebugElement: when it starts, shows its object exactly when the application service reports
//   IsDebug (hidden without a service).
// ButtonChangeLevel: when it starts, registers OnClick on the Button of its object. OnClick adds
//   its value to the resource "level" (never below level 1: the level counter starts at 1) and
//   loads the main scene (build index 2) without data.
//
// InstallDeveloperTools(serviceObject): what a debug run adds, once, when the application data
// says IsDebug (the command line's --debug sets that flag for a run): the screenshot service on
// the service object, the frame-time overlay and the notice of unopened save files
// (UnopenedSavesNotice.h) on root objects of their own, all kept across scene changes. AddDebugPanel(parent):
// a corner panel for a scene (hidden unless IsDebug) with the version, the frame time and two level buttons.
#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace tavik {

class AppService;
class ResourcesService;

class TextVersion : public engine::Component {
protected:
    void Start() override;
};

class DebugElement : public engine::Component, public IInjectable {
protected:
    void DeclareInjectFields(InjectTable& t) override;
    void Start() override;

private:
    AppService* _appService = nullptr;
};

class ButtonChangeLevel : public engine::Component, public IInjectable {
public:
    void SetValue(int value) { _value = value; }
    int Value() const { return _value; }
    void OnClick();

protected:
    void DeclareInjectFields(InjectTable& t) override;
    void Start() override;

private:
    int _value = 1;
    ResourcesService* _resourcesService = nullptr;
};

void InstallDeveloperTools(engine::GameObject& serviceObject);
engine::GameObject* AddDebugPanel(engine::GameObject* parent);

}  // namespace tavik
