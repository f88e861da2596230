#pragma once
// Scene: a set of root objects built by a registered builder (see SceneManager, Engine).
//
// Scenes are owned by the engine. A Scene pointer stays valid until Engine::Shutdown, even after
// the scene was unloaded (it then reads IsLoaded() == false and has no roots), so holding one
// across frames is safe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
struct World;
}

class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return _buildIndex; }  // -1 for scenes made at run time
    const std::string& Name() const { return _name; }
    // Built and not yet unloaded.
    bool IsLoaded() const { return _loaded; }
    // Being loaded in the background, or loaded (and not being unloaded).
    bool IsValid() const { return (_loaded || _loading) && !_unloading; }

    size_t RootCount() const { return _roots.size(); }
    GameObject* GetRoot(size_t index) const;
    std::vector<GameObject*> GetRootObjects() const;

    // Creates a root object in this scene (same as GameObject::Create while building the scene).
    GameObject* CreateRoot(std::string name);

private:
    friend struct detail::World;
    friend class GameObject;

    int _buildIndex;
    std::string _name;
    bool _loaded = false;
    bool _loading = false;
    bool _unloading = false;
    bool _kept = false;  // the scene of objects kept across scene changes
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
