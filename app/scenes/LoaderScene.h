#pragma once
// The intermediate scene of every scene change (build index 1, name "Loader"): a canvas drawn over
// every other with a full-screen fade cover and the SceneLoader component that runs the change.
//
//   engine.RegisterScene(1, SceneLoader::SCENE_LOADER_NAME, tavik::BuildLoaderScene);
namespace engine {
class Scene;
}

namespace tavik {

// Sorting order of the loader's canvas: above every game canvas.
constexpr int kLoaderCanvasSortingOrder = 10000;

void BuildLoaderScene(engine::Scene& scene);

}  // namespace tavik
