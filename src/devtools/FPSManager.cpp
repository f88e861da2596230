/*
 * Smooths the frame time, reads the heap and writes both as text on an overlay canvas. Awake
 * settles which instance stays and builds the two lines; Update passes the frame time to AddFrame,
 * which leaves its text in FPSText, and LateUpdate places the lines and fills them. TextFPS reads
 * the same FPSText through Instance(), so both displays show one smoothed value.
 */
#include "devtools/FPSManager.h"

#include <cmath>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace tavik {

namespace {
constexpr engine::Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr int kOverlaySortingOrder = 30000;  // above the menus and the advertisements

engine::Text* AddLine(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* t = go->GetTransform();
    // Stretches the line along the parent's top edge, so its width follows the canvas and only its
    // height is its own.
    t->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    t->SetPivot({0.f, 1.f});
    auto* text = go->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::UpperLeft;
    text->wrap = false;
    text->SetColor(kRed);
    text->raycastTarget = false;
    return text;
}

// Places a line `top` pixels below the top edge, 10 pixels in, `height` pixels high.
void PlaceLine(engine::Text* text, float top, float height, float fontPixels, float scale) {
    engine::RectTransform* t = text->GetTransform();
    // Canvas units are multiplied by the scale when drawn, so pixels are divided by it: at scale
    // 0.5, 85 pixels become 170 units. The minus leads downwards from the top anchor.
    t->SetAnchoredPosition({10.f / scale, -top / scale});
    // The width is relative to the stretched anchors; taking off the 10 pixel inset makes the line
    // end at the right edge instead of running past it.
    t->SetSizeDelta({-10.f / scale, height / scale});
    text->SetFontSize(fontPixels / scale);
}
}  // namespace

engine::Ref<FPSManager> FPSManager::_instance;

std::string FPSManager::FrameText(float seconds) {
    const double ms = double(seconds) * 1000.0;
    // A zero or negative time gives 0 fps instead of a division by zero; 0.02 s gives "20.0 ms (50
    // fps)".
    const double fps = seconds > 0.f ? 1.0 / double(seconds) : 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
    return buf;
}

std::string FPSManager::MemoryText(int64_t allocated, int64_t reserved, int64_t bytesPerMegabyte) {
    // A divisor of zero or less falls back to 1048576, so 3145728 and 8388608 bytes read "3 / 8
    // MB".
    const double k = bytesPerMegabyte > 0 ? double(bytesPerMegabyte) : 1048576.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f / %.0f MB", double(allocated) / k, double(reserved) / k);
    return buf;
}

void FPSManager::ReadMemory(int64_t& allocated, int64_t& reserved) {
    allocated = 0;
    reserved = 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    // Blocks mapped separately (hblkhd) are not part of arena or uordblks, so they are added to
    // both sums; otherwise large allocations would be absent from the display.
    allocated = int64_t(m.uordblks + m.hblkhd);
    reserved = int64_t(m.arena + m.hblkhd);
#endif
}

void FPSManager::Awake() {
    if (_instance.Get() && _instance.Get() != this) {
        // The flag keeps Update, LateUpdate and OnDestroy from acting for a duplicate while its
        // object still exists.
        _duplicate = true;
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = GetGameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kOverlaySortingOrder);
    _frameLine = AddLine(GetGameObject(), "OverlayFrameTime");
    _memoryLine = AddLine(GetGameObject(), "OverlayMemory");
}

void FPSManager::OnEnable() { ShowLines(showFPS); }
void FPSManager::OnDisable() { ShowLines(false); }

void FPSManager::OnDestroy() {
    // Only the holder clears the reference, so the end of a duplicate leaves Instance() as it was.
    if (!_duplicate && _instance.Get() == this) _instance.Reset();
}

void FPSManager::ShowLines(bool show) {
    // The lines are null in a duplicate, which returns from Awake before building them.
    for (engine::Text* t : {_frameLine.Get(), _memoryLine.Get()})
        if (t) t->GetGameObject()->SetActive(show);
}

void FPSManager::AddFrame(float seconds) {
    // Starts from 0, so the first readings are too low: at a steady 0.02 s the value goes 0.002,
    // 0.0038 and climbs towards 0.02.
    deltaTime += (seconds - deltaTime) * 0.1f;
    FPSText = FrameText(deltaTime);
}

void FPSManager::Update() {
    if (_duplicate || !showFPS) return;
    AddFrame(engine::Time::UnscaledDeltaTime());
}

void FPSManager::LateUpdate() {
    if (_duplicate) return;
    engine::Text* frame = _frameLine.Get();
    engine::Text* memory = _memoryLine.Get();
    if (!frame || !memory) return;
    // showFPS is a public field that can change without a call, so the lines are compared with it
    // here every frame.
    if (frame->GetGameObject()->ActiveSelf() != showFPS) ShowLines(showFPS);
    if (!showFPS) return;
    const float scale = engine::Canvas::ScaleFactor() > 0.f ? engine::Canvas::ScaleFactor() : 1.f;
    const int h = int(std::lround(engine::Canvas::Size().y * scale));
    // Integer division drops the fraction: a height of 1080 gives a font of 2160 / 120 = 18 and a
    // line of 2160 / 100 = 21.
    const float font = float(2 * h / 120), line = float(2 * h / 100);
    PlaceLine(frame, 85.f, line, font, scale);
    PlaceLine(memory, 125.f, line, font, scale);
    frame->SetText(FPSText);
    // Reading the heap walks the allocator's lists: twice a second is plenty for a display.
    const double now = engine::Time::RealtimeSinceStartup();
    // The empty text forces the first read at once, without waiting for the period to pass.
    if (memory->GetText().empty() || now - _lastMemoryRead >= kMemoryPeriod) {
        _lastMemoryRead = now;
        int64_t allocated = 0, reserved = 0;
        ReadMemory(allocated, reserved);
        memory->SetText(MemoryText(allocated, reserved, koef));
    }
}

void TextFPS::Start() { _txt = GetComponent<engine::Text>(); }

void TextFPS::LateUpdate() {
    // Both are looked up anew each frame, so the mirror picks up an overlay created after it.
    engine::Text* text = _txt.Get();
    FPSManager* fps = FPSManager::Instance();
    if (text && fps) text->SetText(fps->FPSText);
}

}  // namespace tavik
