// One engine frame over a UI tree of 500 elements with 50 running tweens: ticks, tweens, layout
// and building the draw list, without a real backend (a fake one answers sizes and metrics).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

// Answers from arithmetic alone, reading no picture or font file, so the timed frames hold no
// loading.
class FixedBackend : public engine::IRenderBackend {
public:
    engine::Vec2Int TextureSize(std::string_view) override { return {64, 64}; }
    TextMetrics MeasureText(std::string_view, float size, std::string_view text) override {
        // Width is half the font size for each byte: the label "185" at size 24 measures 36 wide
        // and 28.8 high.
        return {static_cast<float>(text.size()) * size * 0.5f, size * 1.2f, size};
    }
};

// A rotating, ticking component like the game's spinners, so Update has work too.
class Spinner : public engine::Component {
protected:
    void Update() override { GetTransform()->SetLocalRotation(GetTransform()->LocalRotation() + 1.f); }
};

// Google Benchmark may call this several times while it settles on an iteration count, so each
// call builds its own engine and tree and shuts the engine down at the end. The backend is
// declared before the engine that is given its address, and so outlives it.
void BM_FrameUiTree(benchmark::State& state) {
    using namespace engine;
    FixedBackend backend;
    Engine eng;
    eng.SetRenderBackend(&backend);
    FrameInput input;
    input.screenSize = {1080, 1920};

    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    int elements = 1;
    // 10 panels, each a sliced background with a masked row of 49 cells (images and labels).
    std::vector<RectTransform*> animated;
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = GameObject::Create("panel" + std::to_string(p), canvas);
        panel->GetTransform()->SetSizeDelta({1000.f, 150.f});
        panel->GetTransform()->SetAnchoredPosition({0.f, -800.f + 170.f * static_cast<float>(p)});
        auto* bg = panel->AddComponent<Image>();
        // Borders of 16 on the backend's 64 by 64 picture leave a centre of 32 by 32.
        bg->SetSprite("pictures/panel.png", SpriteBorder{16, 16, 16, 16});
        bg->type = Image::Type::Sliced;
        panel->AddComponent<RectMask>();
        panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
        auto* row = panel->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 2.f;
        ++elements;
        // The count starts at 1 for the canvas, and each panel adds itself and 49 cells, so the
        // tree ends at 501 elements. The limit cuts nothing off: the last panel's last cell is
        // entered at exactly 500.
        for (int c = 0; c < 49 && elements <= 500; ++c, ++elements) {
            GameObject* cell = GameObject::Create("cell", panel);
            cell->GetTransform()->SetSizeDelta({20.f, 100.f});
            if (c % 6 == 5) {
                auto* t = cell->AddComponent<Text>();
                t->SetText(std::to_string(c * 37));
                t->SetFontSize(24.f);
            } else {
                auto* img = cell->AddComponent<Image>();
                img->SetSprite(c % 2 ? "pictures/cell_blue.png" : "pictures/cell_red.png");
                if (c % 12 == 0) {
                    img->type = Image::Type::Filled;
                    img->SetFillAmount(0.6f);
                }
            }
            if (c % 8 == 1) cell->AddComponent<Spinner>();
            // Each panel offers 12 such cells (2, 6, up to 46), so four panels give 48 and the
            // fifth the last two; later panels have no tweens.
            if (animated.size() < 50 && c % 4 == 2) animated.push_back(cell->GetTransform());
        }
    }
    for (size_t i = 0; i < animated.size(); ++i) {
        if (i % 2 == 0)
            Tweens::ScaleTo(animated[i], 1.3f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        else
            Tweens::PunchScale(animated[i], {0.2f, 0.2f}, 0.9f).SetLoops(-1);
    }
    for (int i = 0; i < 10; ++i) eng.Step(input, 1.f / 60.f);  // awake, start, settle layout

    size_t commands = 0;
    for (auto _ : state) {
        // The fixed time step advances the animations equally each frame, however long the frame
        // really took.
        eng.Step(input, 1.f / 60.f);
        // Overwritten every frame, so the counter reports the last frame's commands, not a sum or
        // a mean.
        commands = eng.GetDrawList().commands.size();
        benchmark::DoNotOptimize(eng.GetDrawList().contentHash);
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    state.counters["commands"] = static_cast<double>(commands);
    eng.Shutdown();
}
BENCHMARK(BM_FrameUiTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
