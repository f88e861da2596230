#pragma once
// The target list of a level round: TasksView lays out one TaskView per task in a row; a
// TaskView shows the target's picture and "collected/needed", then a complete marker, and is the
// place collected target marks fly to (MoveTarget).
//
// Lifetime: as long as the round scene. Task views keep weak references to their tasks and
// remove their subscription and view registration when destroyed.
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "mirrun/round/Task.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik::mirrun {

class MirrunGameConfig;

class TaskView final : public engine::Component, public ITaskView {
public:
    void SetParts(engine::Image* icon, engine::Text* countText, engine::GameObject* notCompleteGO,
                  engine::GameObject* completeGO, engine::RectTransform* moveTarget);

    void Init(const std::shared_ptr<Task>& task, const MirrunGameConfig& config);
    // Open: the counter "{collected}/{needed}" is shown; complete: the marker instead (the text
    // keeps its last value).
    void Refresh();
    // Where collected target marks fly to.
    engine::RectTransform* MoveTarget() const { return _moveTarget.Get(); }

    Task* GetTask() const { return _task.lock().get(); }
    engine::Text* CountText() const { return _countText.Get(); }
    engine::GameObject* CompleteGO() const { return _completeGO.Get(); }
    engine::GameObject* NotCompleteGO() const { return _notCompleteGO.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::GameObject> _notCompleteGO;
    engine::Ref<engine::GameObject> _completeGO;
    engine::Ref<engine::RectTransform> _moveTarget;
    std::weak_ptr<Task> _task;
    engine::Connection _onRefresh;
};

class TasksView final : public engine::Component {
public:
    static constexpr float Gap = 20.f;
    static constexpr size_t MaxPerRow = 3;

    void SetParts(engine::Prefab taskViewTemplate, engine::RectTransform* contentParent);
    // Hidden for none or no tasks; otherwise one task view per task, in rows of at most MaxPerRow.
    void Init(const std::vector<std::shared_ptr<Task>>* tasks, const MirrunGameConfig& config);
    const std::vector<engine::Ref<TaskView>>& TaskViews() const { return _taskViews; }

private:
    engine::Prefab _taskViewTemplate;
    engine::Ref<engine::RectTransform> _contentParent;
    std::vector<engine::Ref<TaskView>> _taskViews;
};

}  // namespace tavik::mirrun
