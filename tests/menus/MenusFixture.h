#pragma once
// Fixture of the menu tests: a live engine with a fake render backend, the Updater on a service
// object, a canvas with the scene's MenusService, and small menu types that record their hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreEngineFixture.h"
#include "core/services/InjectService.h"
#include "core/services/Updater.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "menus/BaseMenu.h"
#include "menus/MenuLook.h"
#include "menus/MenusService.h"

namespace menustest {

// Hook calls of every recording menu, as "<Type>.<Hook>", in call order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

template <typename Self>
class RecordingMenu : public tavik::menus::BaseMenu {
public:
    tavik::SceneData lastData;
    int showCompletes = 0;
    int hideCompletes = 0;

    void SetData(const tavik::SceneData& data) override {
        lastData = data;
        Rec("SetData");
    }

protected:
    void ShowStart() override { Rec("ShowStart"); }
    void HideStart() override { Rec("HideStart"); }
    void ShowComplete() override {
        ++showCompletes;
        Rec("ShowComplete");
    }
    void HideComplete() override {
        ++hideCompletes;
        Rec("HideComplete");
    }

private:
    void Rec(const char* hook) { Calls().push_back(TypeName() + "." + hook); }
};

class AlphaMenu final : public RecordingMenu<AlphaMenu> {};
class BetaMenu final : public RecordingMenu<BetaMenu> {};
class GammaMenu final : public RecordingMenu<GammaMenu> {};
class OverlayMenu final : public RecordingMenu<OverlayMenu> {};
class CoinsBar final : public RecordingMenu<CoinsBar> {};
class NotInSceneMenu final : public RecordingMenu<NotInSceneMenu> {};

struct TemplateOptions {
    bool animated = true;
    bool hideOthers = true;
    std::vector<engine::Prefab> links{};
};

// A template named after T that builds a T (with the look kit's animation when `animated`).
template <typename T>
engine::Prefab MenuTemplate(TemplateOptions options = {}) {
    return engine::Prefab(tavik::menus::MenuTypeName<T>(), [options](engine::GameObject& root) {
        tavik::menus::look::SetupMenuRoot(root, false);
        engine::GameObject* panel = engine::GameObject::Create("Panel", &root);
        (void)panel;
        auto* menu = root.AddComponent<T>();
        menu->SetNeedHideOtherMenus(options.hideOthers);
        for (const auto& l : options.links) menu->AddLinkMenuTemplate(l);
        if (options.animated) tavik::menus::look::AddShowHideAnimation(root);
    });
}

class MenusTest : public coretest::CoreEngineTest {
protected:
    MenusTest() {
        Calls().clear();
        tavik::InjectService::Clear();
        services = engine::GameObject::Create("Services");
        updater = services->AddComponent<tavik::Updater>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~MenusTest() override {
        engine.Shutdown();
        tavik::InjectService::Clear();
        Calls().clear();
    }

    // Creates the service with these templates (not yet started: the next frame starts it).
    tavik::menus::MenusService* MakeService(tavik::menus::MenusData data) {
        engine::GameObject* menus = engine::GameObject::Create("Menus", canvas);
        menus->GetTransform()->StretchToParent();
        engine::GameObject* links = engine::GameObject::Create("LinkMenus", canvas);
        links->GetTransform()->StretchToParent();
        service = menus->AddComponent<tavik::menus::MenusService>();
        service->SetMenusData(std::move(data));
        service->SetMenusParent(menus->GetTransform());
        service->SetLinkMenusParent(links->GetTransform());
        return service;
    }

    template <typename T>
    T* Instance(bool link = false) const {
        return static_cast<T*>(service->GetInstance(tavik::menus::MenuTypeName<T>(), link));
    }

    // Frames until the show and hide animations have surely ended.
    void SettleAnimations() { Run(0.5f); }

    engine::LogCapture logs;
    engine::GameObject* services = nullptr;
    tavik::Updater* updater = nullptr;
    engine::GameObject* canvas = nullptr;
    tavik::menus::MenusService* service = nullptr;
};

}  // namespace menustest
