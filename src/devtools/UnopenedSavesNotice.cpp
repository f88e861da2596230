/*
 * Builds a band with one line of text and keeps it in step with the stores that report they cannot
 * be written. Awake creates the objects hidden; LateUpdate polls UnopenedFiles at intervals,
 * passes the names through NoticeText and uses the resulting string both as the text and as the
 * switch for showing the band. While the band shows, its layout is redone each frame, so it
 * follows a change of window size.
 */
#include "devtools/UnopenedSavesNotice.h"

#include <cmath>

#include "core/services/InjectService.h"
#include "core/services/LevelsProgressService.h"
#include "core/services/ResourcesService.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavik {

namespace {
constexpr engine::Color kBand{0.f, 0.f, 0.f, 0.7f};
constexpr engine::Color kYellow{1.f, 0.85f, 0.2f, 1.f};
constexpr int kSortingOrder = 30001;  // with the frame-time overlay, above everything else

// "a/b.dat" gives "b.dat"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::vector<std::string> UnopenedSavesNotice::UnopenedFiles() {
    std::vector<std::string> files;
    if (auto* resources = InjectService::Get<ResourcesService>())
        if (!resources->Store().CanWrite()) files.push_back(BaseName(resources->Store().Filename()));
    if (auto* progress = InjectService::Get<LevelsProgressService>())
        if (!progress->Store().CanWrite()) files.push_back(BaseName(progress->Store().SaveFilename()));
    engine::PreferenceStore& prefs = engine::Preferences::Store();
    // Has to stay ahead of CanWrite, which would otherwise be asked about a file not yet read.
    prefs.HasKey({});  // reads the file if nothing has yet
    if (!prefs.CanWrite()) files.push_back(BaseName(prefs.FilePath()));
    return files;
}

std::string UnopenedSavesNotice::NoticeText(const std::vector<std::string>& files) {
    if (files.empty()) return {};
    std::string text = "Cannot open ";
    // The separator goes before each name but the first, so two names give "a, b" with no trailing
    // comma.
    for (size_t i = 0; i < files.size(); ++i) text += (i ? ", " : "") + files[i];
    return text + ": not written this session";
}

void UnopenedSavesNotice::Awake() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = GetGameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);

    engine::GameObject* band = engine::GameObject::Create("UnopenedSavesBand", GetGameObject());
    engine::RectTransform* t = band->GetTransform();
    // Anchored along the parent's top edge with a top-left pivot: the width follows the parent,
    // and a negative y moves the band down.
    t->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    t->SetPivot({0.f, 1.f});
    auto* image = band->AddComponent<engine::Image>();
    image->SetSprite("pictures/white.png");
    image->SetColor(kBand);
    // Neither the band nor its text takes pointer input, so the notice does not block what lies
    // under it.
    image->raycastTarget = false;
    _band = image;

    engine::GameObject* line = engine::GameObject::Create("UnopenedSavesLine", band);
    line->GetTransform()->StretchToParent();
    auto* text = line->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->wrap = true;
    text->SetColor(kYellow);
    text->raycastTarget = false;
    _line = text;
    band->SetActive(false);
}

void UnopenedSavesNotice::LateUpdate() {
    engine::Image* band = _band.Get();
    engine::Text* line = _line.Get();
    if (!band || !line) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // _read forces a read on the first pass, when _lastRead is still 0 and the period may not have
    // passed.
    if (!_read || now - _lastRead >= kReadPeriod) {
        _read = true;
        _lastRead = now;
        _shown = NoticeText(UnopenedFiles());
        line->SetText(_shown);
        band->GetGameObject()->SetActive(!_shown.empty());
    }
    if (_shown.empty()) return;
    // Screen pixels, as the frame-time lines above it: it reads the same at any window size.
    const float scale = engine::Canvas::ScaleFactor() > 0.f ? engine::Canvas::ScaleFactor() : 1.f;
    const int h = int(std::lround(engine::Canvas::Size().y * scale));
    // The divisions are whole-number ones: h = 1920 gives a font of 3840 / 120 = 32 and a height
    // of 38 * 2 + 8 = 84 pixels.
    const float font = float(2 * h / 120), height = float(2 * h / 100) * 2.f + 8.f;
    engine::RectTransform* t = band->GetTransform();
    // Dividing by scale turns pixels into canvas units: at scale 2 the offset is -85 units, still
    // 170 pixels.
    t->SetAnchoredPosition({0.f, -170.f / scale});
    t->SetSizeDelta({0.f, height / scale});
    line->GetTransform()->SetSizeDelta({-20.f / scale, 0.f});  // 10 pixels in on each side
    line->SetFontSize(font / scale);
}

}  // namespace tavik
