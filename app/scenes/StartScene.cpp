/*
 * Prepares the application data, builds the logo screen and the tree of services, then hands all
 * of it to the preloader, which runs the start-up. The order matters: the identity is applied
 * before the save folders are used, and leftover temporary files go before the resources
 * configuration is read and the services are made. The service list is walked from top to bottom
 * while ServiceContext collects the results, so a factory can look up a service made before it but
 * not one made after it. The same context then gives the preloader its data and its start order.
 */
#include "app/scenes/StartScene.h"

#include <functional>
#include <vector>

#include "ads/AdsFactory.h"
#include "ads/AdsService.h"
#include "core/config/AdvancedAppData.h"
#include "core/config/ConfigLoader.h"
#include "core/localization/LocalizationService.h"
#include "core/persistence/SaveHelper.h"
#include "core/persistence/UserData.h"
#include "core/services/AdvancedAppService.h"
#include "core/services/AnalyticService.h"
#include "core/services/AppService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "core/services/SaveService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "core/startup/LogoView.h"
#include "engine/ads/AdContent.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/type1/MoreGames.h"

namespace tavik {
namespace {

constexpr const char* kAppDataPath = "config/AppData.json";
constexpr const char* kResourcesConfigPath = "config/ResourcesConfig.json";
constexpr engine::Color kBackground = engine::Color::Rgb(0x171C4A);

// What the service factories may need from the scene being built.
struct ServiceContext {
    std::shared_ptr<AppData> appData;
    std::shared_ptr<const ResourcesConfig> resourcesConfig;
    // Plain pointers that own nothing: the components belong to their game objects, and the
    // context itself lives no longer than the BuildStartScene call.
    std::vector<BaseService*> started;  // the services made so far, in start order

    // Returns the first service in start order that is a T, or null when none has been made yet.
    // For AnalyticService asking for ResourcesService, the walk passes AppService and SaveService
    // and stops at the third entry.
    template <typename T>
    T* Find() const {
        for (BaseService* s : started)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
};

// One service of the start list: its object's name and how to add and configure it.
struct ServiceEntry {
    const char* name;
    std::function<BaseService*(engine::GameObject& go, const ServiceContext& ctx)> add;
};

// The services after AppService, in start order. Adding a service is one line here.
const std::vector<ServiceEntry>& ServiceList() {
    // Built once, on the first call, and shared by later builds of the scene. The factories
    // capture nothing and get what they need through their arguments, so no pointer from an
    // earlier scene can stay behind in the list.
    static const std::vector<ServiceEntry> list{
        {"SaveService",
         [](engine::GameObject& go, const ServiceContext&) -> BaseService* {
             auto* s = go.AddComponent<SaveService>();
             s->SetImmediateComplete(true);  // it has no start of its own
             return s;
         }},
        {"ResourcesService",
         [](engine::GameObject& go, const ServiceContext& ctx) -> BaseService* {
             auto* s = go.AddComponent<ResourcesService>();
             s->SetResourcesConfig(ctx.resourcesConfig);
             return s;
         }},
        {"LevelsProgressService",
         [](engine::GameObject& go, const ServiceContext&) -> BaseService* {
             return go.AddComponent<LevelsProgressService>();
         }},
        {"LocalizationService",
         [](engine::GameObject& go, const ServiceContext&) -> BaseService* {
             return AddLocalizationService(go);
         }},
        {"SoundsAndVibroService",
         [](engine::GameObject& go, const ServiceContext&) -> BaseService* {
             return AddSoundsAndVibroService(go);
         }},
        {"AdsService",
         [](engine::GameObject& go, const ServiceContext&) -> BaseService* { return AddAdsService(go); }},
        {"AnalyticService",
         [](engine::GameObject& go, const ServiceContext& ctx) -> BaseService* {
             auto* s = go.AddComponent<AnalyticService>();
             // Relies on ResourcesService standing higher in this list; if the two entries were
             // swapped, Find would return null here.
             s->SetResourcesService(ctx.Find<ResourcesService>());
             return s;
         }},
    };
    return list;
}

// The record inside the advanced data wins, then the file. If neither is there the result is null,
// and that null is passed on to ResourcesService as its configuration.
std::shared_ptr<const ResourcesConfig> ResourcesConfigOf(const AppData& appData) {
    if (auto* advanced = dynamic_cast<const AdvancedAppData*>(&appData);
        advanced && advanced->resourcesConfig)
        return advanced->resourcesConfig;
    if (auto loaded = ConfigLoader::Load<ResourcesConfig>(kResourcesConfigPath))
        return std::make_shared<const ResourcesConfig>(std::move(*loaded));
    return nullptr;
}

}  // namespace

std::shared_ptr<AppData> LoadAppData() {
    // The type made here decides later steps. An AdvancedAppData passes the casts in
    // ApplyApplicationIdentity and ResourcesConfigOf; the plain AppData fails both, so the
    // application's identity stays as it was and the resources configuration is looked for in its
    // own file.
    if (auto loaded = ConfigLoader::Load<AdvancedAppData>(kAppDataPath))
        return std::make_shared<AdvancedAppData>(std::move(*loaded));
    return std::make_shared<AppData>();
}

void ApplyApplicationIdentity(const AppData& appData) {
    auto* data = dynamic_cast<const AdvancedAppData*>(&appData);
    if (!data) return;
    // Each empty field leaves the application's current value alone. Data with a name but no
    // version changes the product name and keeps the version.
    if (!data->AppBundle.empty()) engine::Application::SetIdentifier(data->AppBundle);
    if (!data->Name.empty()) engine::Application::SetProductName(data->Name);
    if (!data->Version.empty()) engine::Application::SetVersion(data->Version);
    // Only switches developer mode on: a developer run started from the command line stays one.
    if (data->IsDebug) engine::Application::SetDebug(true);
}

void BuildStartScene(engine::Scene& scene) { BuildStartScene(scene, StartSceneOptions{}); }

void BuildStartScene(engine::Scene& scene, const StartSceneOptions& options) {
    ServiceContext ctx;
    // Data given by the caller is shared, not copied, so the debug flag set below also shows in
    // the caller's object.
    ctx.appData = options.appData ? options.appData : LoadAppData();
    // A developer run (the command line's --debug) runs with the data's debug flag set.
    if (engine::Application::IsDebug()) ctx.appData->IsDebug = true;
    // Both folders cleaned below are asked for after this call, so their paths already follow the
    // new identifier.
    ApplyApplicationIdentity(*ctx.appData);
    // Writes cut short by a crash or a kill leave temporary files; they go before anything is read.
    engine::RemoveStaleTempFiles(engine::Application::PersistentDataPath());
    engine::RemoveStaleTempFiles(SaveHelper::GetSaveFolder());
    ctx.resourcesConfig = ResourcesConfigOf(*ctx.appData);

    engine::GameObject* canvasGo = scene.CreateRoot("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    engine::GameObject* background = engine::GameObject::Create("Background", canvasGo);
    background->GetTransform()->StretchToParent();
    auto* bgImage = background->AddComponent<engine::Image>();
    bgImage->SetSprite("pictures/white.png");
    bgImage->SetColor(kBackground);
    bgImage->raycastTarget = false;
    LogoView* logo = LogoView::Create(canvasGo);
    logo->SetDuration(options.logoDuration);

    engine::GameObject* appGo = scene.CreateRoot("AppService");
    auto* app = appGo->AddComponent<AppService>();
    app->SetGameConfig(options.gameConfig);
    appGo->AddComponent<AdvancedAppService>();
    // AppService is not in the service list, so it is entered by hand, ahead of the others.
    // AdvancedAppService sits on the same object but is not entered, so the preloader is not
    // handed it.
    ctx.started.push_back(app);
    for (const ServiceEntry& entry : ServiceList()) {
        engine::GameObject* go = engine::GameObject::Create(entry.name, appGo);
        // Each service is entered before the next factory runs, which is what lets Find see it. A
        // factory that returns null leaves its named object in the tree but adds nothing to the
        // list given to the preloader.
        if (BaseService* s = entry.add(*go, ctx)) ctx.started.push_back(s);
    }

    // The simulated network's advertisements show the studio's other games.
    engine::AdContent::SetHouseAdSource(&menus::type1::HouseAds);

    engine::GameObject* preloaderGo = scene.CreateRoot("Preloader");
    auto* preloader = preloaderGo->AddComponent<Preloader>();
    preloader->SetLogoView(logo);
    preloader->SetAppData(ctx.appData);
    // Has to come after the loop above, when the list is complete; its order is the order in which
    // the services start.
    preloader->SetServices(ctx.started);
    preloader->SetGoNextSceneHandler(options.goNextScene);
}

}  // namespace tavik
