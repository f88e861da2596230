// The start-up chain: the service contract, the preloader's nested start of the service list, the
// logo and the single request of the next scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/AppData.h"
#include "core/services/BaseService.h"
#include "core/startup/LogoView.h"
#include "core/startup/Preloader.h"
#include "engine/EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using tavik::AppData;
using tavik::BaseService;

// A service whose start is scripted by the test.
class ScriptedService : public BaseService {
public:
    enum class Mode { Success, Failure, Never, Twice, BaseOnly };

    Mode mode = Mode::Success;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onInit;
    int initCalls = 0;

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override {
        ++initCalls;
        if (mode == Mode::BaseOnly) {
            BaseService::Init(std::move(appData), std::move(callbackComplete));
            return;
        }
        BaseService::Init(std::move(appData), std::move(callbackComplete));
        if (journal) journal->push_back("init:" + GetName());
        if (onInit) onInit();
        switch (mode) {
        case Mode::Success: InitComplete(true); break;
        case Mode::Failure: InitComplete(false); break;
        case Mode::Twice:
            InitComplete(true);
            InitComplete(true);
            break;
        default: break;
        }
    }
    void Report(bool success) { InitComplete(success); }
    // The kept callback (a service that holds on to it and calls it again).
    CompleteCallback& KeptCallback() { return _callbackComplete; }
};

class StartupTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Start", [this](engine::Scene&) { Build(); });
    }

    // Scene content: a canvas with the logo, one object per service, the preloader.
    void Build() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        logo = tavik::LogoView::Create(canvas);
        logo->SetDuration(logoDuration);
        GameObject* root = GameObject::Create("Services");
        std::vector<BaseService*> list;
        for (size_t i = 0; i < modes.size(); ++i) {
            auto* s = GameObject::Create("S" + std::to_string(i), root)->AddComponent<ScriptedService>();
            s->mode = modes[i];
            s->journal = &journal;
            s->OnInitComplete.Add(
                [this, s](const std::shared_ptr<AppData>&) { journal.push_back("event:" + s->GetName()); });
            services.push_back(s);
            list.push_back(s);
        }
        if (configure) configure(list);
        auto* pre = GameObject::Create("Preloader")->AddComponent<tavik::Preloader>();
        pre->SetLogoView(logo);
        pre->SetAppData(appData);
        pre->SetServices(list);
        pre->SetGoNextSceneHandler([this](int index) {
            requests.push_back(index);
            requestFrame = engine::Time::FrameCount();
        });
        preloader = pre;
    }

    void Start() {
        engine.LoadFirstScene(0);
        Frame();
    }

    std::vector<ScriptedService::Mode> modes;
    float logoDuration = 0.f;
    std::function<void(std::vector<BaseService*>&)> configure;
    std::shared_ptr<AppData> appData = std::make_shared<AppData>();
    std::vector<ScriptedService*> services;
    tavik::LogoView* logo = nullptr;
    tavik::Preloader* preloader = nullptr;
    std::vector<std::string> journal;
    std::vector<int> requests;
    int64_t requestFrame = -1;
    engine::LogCapture log;
};

using Mode = ScriptedService::Mode;

TEST_F(StartupTest, ServicesStartOneFrameLaterAsOneNestedChain) {
    modes = {Mode::Success, Mode::Success, Mode::Success};
    configure = [this](std::vector<BaseService*>&) {
        // The second service sees the first one still incomplete: its report is still running.
        services[1]->onInit = [this] {
            journal.push_back(services[0]->IsComplete() ? "S0 complete" : "S0 pending");
        };
    };
    Start();
    EXPECT_TRUE(journal.empty()) << "nothing starts in the loader's first frame";
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"init:S0", "init:S1", "S0 pending", "init:S2", "event:S2",
                                                 "event:S1", "event:S0"}));
    for (auto* s : services) {
        EXPECT_TRUE(s->IsComplete());
        EXPECT_EQ(s->GetAppData(), appData);
    }
    EXPECT_EQ(requests, std::vector<int>{2});

    // The exact lines, in order, for the first service.
    std::vector<std::string> lines;
    for (const auto& l : log.Lines())
        if (l.text.find("S0") != std::string::npos) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Start init service: S0", "Start init service: S0",
                                               "End init service: S0   success = True",
                                               "Finish init service: S0     success = True"}));
    EXPECT_EQ(log.Count("Preloader.EndInitServices"), 1u);
}

TEST_F(StartupTest, FailedServiceDoesNotStopTheChainButSilentOneDoes) {
    modes = {Mode::Failure, Mode::Success};
    Start();
    Frame();
    EXPECT_FALSE(services[0]->IsComplete());
    EXPECT_TRUE(log.Contains("End init service: S0   success = False"));
    EXPECT_TRUE(log.Contains("Finish init service: S0     success = False"));
    EXPECT_EQ(services[1]->initCalls, 1);
    EXPECT_EQ(requests, std::vector<int>{2});
}

TEST_F(StartupTest, ServiceThatNeverReportsHoldsTheStart) {
    // BaseOnly: the contract's default Init without the immediate flag never reports.
    modes = {Mode::Success, Mode::BaseOnly, Mode::Success};
    Start();
    Frames(120);
    EXPECT_EQ(services[2]->initCalls, 0);
    EXPECT_FALSE(preloader->AllServicesInit());
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(log.Contains("Preloader.EndInitServices"));
}

TEST_F(StartupTest, ImmediateCompleteReportsInsideTheBaseInit) {
    modes = {Mode::BaseOnly, Mode::Success};
    configure = [this](std::vector<BaseService*>&) {
        services[0]->SetImmediateComplete(true);
        services[1]->SetImmediateComplete(true);  // overrides Init: reports twice
    };
    Start();
    Frame();
    EXPECT_TRUE(services[0]->IsComplete());
    EXPECT_EQ(log.Count("End init service: S1   success = True"), 2u);
    EXPECT_EQ(log.Count("Finish init service: S1"), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event:S1"), 2);
    EXPECT_EQ(requests, std::vector<int>{2});
}

// Whichever comes second, the last service or the logo's end, requests the next scene, once.
struct OrderCase {
    const char* name;
    float logoDuration;
    int services;
    int64_t firstFrameWithRequest;  // counted from the first frame of the scene
};

class StartupOrderTest : public StartupTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(StartupOrderTest, NextSceneIsRequestedOnceAfterBoth) {
    const OrderCase& c = GetParam();
    modes.assign(static_cast<size_t>(c.services), Mode::Success);
    logoDuration = c.logoDuration;
    Start();
    int64_t first = engine::Time::FrameCount();
    Frames(200);
    ASSERT_EQ(requests, std::vector<int>{2});
    EXPECT_EQ(requestFrame - first + 1, c.firstFrameWithRequest);
    EXPECT_EQ(log.Count("Preloader.OnLogoComplete"), 1u);
    EXPECT_EQ(log.Count("Preloader.EndInitServices"), 1u);
    if (c.logoDuration > 0.f) {
        ASSERT_TRUE(logo->MarkImage());
        EXPECT_FLOAT_EQ(logo->MarkImage()->GetAlpha(), 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StartupOrderTest,
    testing::Values(
        // The logo ends in its first frame: the services, in frame 2, come second.
        OrderCase{"LogoFirst", 0.f, 3, 2},
        // The services end in frame 2; the logo, running from frame 1, ends with frame 30 (0.5 s of
        // 1/60 s frames) and comes second.
        OrderCase{"ServicesFirst", 0.5f, 3, 30},
        // No services: the loader ends the chain in its second frame and waits for the logo.
        OrderCase{"EmptyListWaitsForLogo", 0.25f, 0, 15}, OrderCase{"EmptyListLogoFirst", 0.f, 0, 2}),
    [](const testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

TEST_F(StartupTest, SecondReportAdvancesTheLoaderOnce) {
    modes = {Mode::Twice, Mode::Success, Mode::Success};
    Start();
    Frame();
    EXPECT_EQ(services[1]->initCalls, 1);
    EXPECT_EQ(services[2]->initCalls, 1);
    EXPECT_EQ(log.Count("End init service: S0   success = True"), 2u);
    EXPECT_EQ(log.Count("Finish init service: S0"), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event:S0"), 2);
    EXPECT_EQ(requests, std::vector<int>{2});

    // A late report, frames later, changes the value and raises the event, nothing more.
    services[0]->Report(false);
    EXPECT_FALSE(services[0]->IsComplete());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "event:S0"), 3);
    EXPECT_EQ(services[1]->initCalls, 1);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(StartupTest, KeptCallbackCalledAgainIsIgnored) {
    modes = {Mode::Never, Mode::Never};
    Start();
    Frame();
    BaseService::CompleteCallback kept = services[0]->KeptCallback();
    ASSERT_TRUE(kept);
    services[0]->Report(true);  // starts S1 from inside the report
    EXPECT_EQ(services[1]->initCalls, 1);
    kept(services[0], true);  // the same callback again, while S1 is being started
    EXPECT_EQ(preloader->CurrentServiceIndex(), 1);
    EXPECT_TRUE(log.Contains("Preloader.OnInitServiceComplete: ignored a report from S0"));
    services[1]->Report(true);
    EXPECT_EQ(requests, std::vector<int>{2});
}

TEST_F(StartupTest, DestroyedServiceInTheListIsSkipped) {
    modes = {Mode::Success, Mode::Success};
    Start();
    engine::Object::Destroy(services[0]->GetGameObject());
    Frame();  // deletion at the end of the first frame; the chain starts in the second
    Frame();
    EXPECT_TRUE(log.Contains("Preloader.InitNextService: service 0 of the list is missing"));
    EXPECT_EQ(services[1]->initCalls, 1);
    EXPECT_EQ(requests, std::vector<int>{2});
}

TEST_F(StartupTest, LogoCallbackGivenAfterTheEndFiresAtOnce) {
    Start();
    tavik::LogoView* view = tavik::LogoView::Create(GameObject::Create("Canvas2"));
    view->SetDuration(0.f);
    Frame();
    ASSERT_TRUE(view->IsAnimationComplete());
    int calls = 0;
    view->Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    view->AnimationComplete();
    EXPECT_EQ(calls, 1) << "the callback is cleared after its one use";
}

}  // namespace
