/*
 * Builds four small scenes from engine objects and registers them under the build indices 0 to 3.
 * The start scene carries a component that counts game time and then asks for scene 2; from there
 * the buttons lead between scenes 2 and 3 through SceneLoader. The builders share helpers for the
 * canvas, the background and centred text. They name their target scenes by plain number, so a
 * changed index in the registration must be changed in them too.
 */
#include "app/PlaceholderScenes.h"

#include <string>

#include "core/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavik::app {

using namespace engine;

namespace {

// Opens a scene in the background after a delay of game time, once.
class OpenSceneAfter final : public Component {
public:
    OpenSceneAfter(int buildIndex, float seconds) : _buildIndex(buildIndex), _seconds(seconds) {}

protected:
    void Update() override {
        // Without this the component would ask for the scene again on each update that still comes
        // while the load is under way.
        if (_requested) return;
        // Sums game time, not real time: with steps of 1/60 s, a delay of one second takes about
        // 60 updates.
        _elapsed += Time::DeltaTime();
        if (_elapsed >= _seconds) {
            _requested = true;
            SceneManager::LoadSceneAsync(_buildIndex);
        }
    }

private:
    int _buildIndex;
    float _seconds;
    float _elapsed = 0.f;
    bool _requested = false;
};

GameObject* CanvasRoot(Scene& scene, const char* name) {
    GameObject* root = scene.CreateRoot(name);
    root->AddComponent<Canvas>();
    return root;
}

// Without a picture the area is filled with the plain colour. It takes no pointer hits, as it
// covers its whole parent.
GameObject* Background(GameObject* parent, Color color, const char* picture = nullptr) {
    GameObject* bg = GameObject::Create("Background", parent);
    bg->GetTransform()->StretchToParent();
    auto* image = bg->AddComponent<Image>();
    if (picture) image->SetSprite(picture);
    image->SetColor(color);
    image->raycastTarget = false;
    return bg;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vec2 position, Vec2 box,
            const char* font = "bold") {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* t = go->GetTransform();
    // Both anchors sit in the parent's middle, so `position` is an offset from there: {0, 520} is
    // 520 units above the centre.
    t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t->SetSize(box);
    t->SetAnchoredPosition(position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFont(font);
    label->SetFontSize(size);
    label->alignment = TextAnchor::MiddleCenter;
    // Keeps the text from catching a tap meant for the button it lies on.
    label->raycastTarget = false;
    return label;
}

void BuildStart(Scene& scene) {
    GameObject* root = CanvasRoot(scene, "StartCanvas");
    Background(root, Color::Rgb(0x14152b));
    Label(root, "Title", "Mirrun", 160.f, {0.f, 60.f}, {1000.f, 240.f});
    Text* sub = Label(root, "Subtitle", "a hexagonal block puzzle", 48.f, {0.f, -90.f}, {1000.f, 80.f}, "");
    sub->SetColor(Color::Rgb(0x9aa3d6));
    // Goes straight to index 2, the main scene; the delay starts counting with the component's
    // first update.
    root->AddComponent<OpenSceneAfter>(2, kStartSceneSeconds);
}

// One bare object without a canvas, so the scene brings no interface of its own.
void BuildLoader(Scene& scene) { scene.CreateRoot("Loader"); }

}  // namespace

void BuildPlaceholderMain(Scene& scene) {
    GameObject* root = CanvasRoot(scene, "MainCanvas");
    Background(root, Color::White(), "pictures/background.png");
    Label(root, "Title", "Mirrun", 180.f, {0.f, 520.f}, {1000.f, 260.f});

    GameObject* play = GameObject::Create("PlayButton", root);
    play->GetTransform()->SetSize({520.f, 180.f});
    play->GetTransform()->SetAnchoredPosition({0.f, -200.f});
    auto* image = play->AddComponent<Image>();
    // The border of 40 on each side serves the sliced type set below: the corners keep their shape
    // while the rest stretches to the button's 520x180.
    image->SetSprite("pictures/button_green.png", SpriteBorder{40.f, 40.f, 40.f, 40.f});
    image->type = Image::Type::Sliced;
    auto* button = play->AddComponent<Button>();
    button->pressedScale = 0.95f;
    // The callback captures nothing, so it holds no pointer into the scene that is being left.
    button->OnClick().Add([] { SceneLoader::LoadScene(3, {}); });
    // A child of the button, so its position counts from the button's middle and it moves along
    // with it.
    Label(play, "Label", "Play", 84.f, {0.f, 8.f}, {500.f, 160.f});
}

void BuildPlaceholderRound(Scene& scene) {
    GameObject* root = CanvasRoot(scene, "RoundCanvas");
    Background(root, Color::Rgb(0x1d2447));
    Label(root, "Title", "Round", 120.f, {0.f, 700.f}, {1000.f, 200.f});
    GameObject* back = GameObject::Create("BackButton", root);
    back->GetTransform()->SetSize({420.f, 150.f});
    back->GetTransform()->SetAnchoredPosition({0.f, -600.f});
    auto* image = back->AddComponent<Image>();
    image->SetSprite("pictures/button_blue.png", SpriteBorder{40.f, 40.f, 40.f, 40.f});
    image->type = Image::Type::Sliced;
    // Leads back to index 2, the counterpart of the Play button's jump to index 3.
    back->AddComponent<Button>()->OnClick().Add([] { SceneLoader::LoadScene(2, {}); });
    Label(back, "Label", "Back", 72.f, {0.f, 6.f}, {400.f, 140.f});
}

// RunGame opens index 0 first, and its check for the main menu looks for index 2, so these numbers
// cannot be reordered here alone.
void RegisterPlaceholderScenes(Engine& engine) {
    engine.RegisterScene(0, "Start", BuildStart);
    engine.RegisterScene(1, "Loader", BuildLoader);
    engine.RegisterScene(2, "Main", BuildPlaceholderMain);
    engine.RegisterScene(3, "Round", BuildPlaceholderRound);
}

}  // namespace tavik::app
