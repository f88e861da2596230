#include "app/scenes/LoaderScene.h"

#include "core/scenes/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace tavik {

void BuildLoaderScene(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateRoot("SceneLoader");
    if (!root) return;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kLoaderCanvasSortingOrder);

    engine::GameObject* coverObject = engine::GameObject::Create("Fade", root);
    coverObject->GetTransform()->StretchToParent();
    // An untextured image: a plain rectangle in the fade colour. It takes the pointer, so nothing
    // below reacts to taps while the scene changes.
    auto* cover = coverObject->AddComponent<engine::Image>();
    engine::Color c = SceneLoader::FadeColor;
    c.a = 0.f;
    cover->SetColor(c);
    cover->raycastTarget = true;

    auto* loader = root->AddComponent<SceneLoader>();
    loader->SetFadeCover(cover);
}

}  // namespace tavik
