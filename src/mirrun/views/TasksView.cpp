/*
 * Builds the target list of a round and keeps each entry in step with its task. TasksView.Init
 * creates the entries from the template, hands each one its task and places it in a block of rows;
 * from then on the task's OnRefresh event drives TaskView.Refresh directly, without TasksView
 * taking part. SetParts has to come before Init on both classes, because Init already uses the
 * parts it stores.
 */
#include "mirrun/views/TasksView.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "util/RectTransformExtension.h"

namespace tavik::mirrun {

void TaskView::SetParts(engine::Image* icon, engine::Text* countText, engine::GameObject* notCompleteGO,
                        engine::GameObject* completeGO, engine::RectTransform* moveTarget) {
    _iconImage = icon;
    _countText = countText;
    _notCompleteGO = notCompleteGO;
    _completeGO = completeGO;
    _moveTarget = moveTarget;
}

void TaskView::Init(const std::shared_ptr<Task>& task, const MirrunGameConfig& config) {
    if (!task) {
        engine::Log::Error("TaskView.Init: task is null");
        return;
    }
    _task = task;
    task->SetView(this);
    // The callback captures this, so the connection must not outlive the view; OnDestroy cuts it.
    _onRefresh = task->OnRefresh.Connect([this] { Refresh(); });
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(config.GetTargetSprite(task->Id));
    // Shows the present counts at once, since the event only reports later changes.
    Refresh();
}

void TaskView::Refresh() {
    // The lock keeps the task alive until the method returns; once the task is gone, the display
    // stays as it was.
    std::shared_ptr<Task> task = _task.lock();
    if (!task) return;
    // Collecting more than needed also counts as complete: 5 of 4 gives open = false.
    const bool open = task->CountCollect < task->CountMax;
    if (engine::GameObject* go = _notCompleteGO.Get()) go->SetActive(open);
    if (engine::GameObject* go = _completeGO.Get()) go->SetActive(!open);
    if (open)
        if (engine::Text* text = _countText.Get())
            text->SetText(engine::Format("{0}/{1}", task->CountCollect, task->CountMax));
}

void TaskView::OnDestroy() {
    _onRefresh.Disconnect();
    // Another view may have registered with the same task since, and its registration must
    // survive, so only this view's own is cleared.
    if (auto task = _task.lock())
        if (task->View() == this) task->SetView(nullptr);
}

void TasksView::SetParts(engine::Prefab taskViewTemplate, engine::RectTransform* contentParent) {
    _taskViewTemplate = std::move(taskViewTemplate);
    _contentParent = contentParent;
}

void TasksView::Init(const std::vector<std::shared_ptr<Task>>* tasks, const MirrunGameConfig& config) {
    if (!tasks || tasks->empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Needed when an earlier call with no tasks has hidden the object.
    GetGameObject()->SetActive(true);
    engine::RectTransform* content = _contentParent.Get();
    if (!content) {
        engine::Log::Error("TasksView.Init: contentParent is null");
        return;
    }
    // At most MaxPerRow a row, the rows as even as they can be (four targets: two and two), the
    // first row on top, so a long list stays a compact block in the header's middle.
    const size_t count = tasks->size();
    // Both divisions round up, and count is at least 1 here, so rows is never 0 as a divisor. Five
    // tasks give rows = 7 / 3 = 2 and perRow = 6 / 2 = 3: three above, two below.
    const size_t rows = (count + MaxPerRow - 1) / MaxPerRow;
    const size_t perRow = (count + rows - 1) / rows;
    size_t index = 0;
    for (const auto& task : *tasks) {
        engine::GameObject* go = _taskViewTemplate.Instantiate(content);
        TaskView* view = go ? go->GetComponent<TaskView>() : nullptr;
        // Skipped before index advances, so a copy that could not be built leaves no hole in the
        // block.
        if (!view) continue;
        view->Init(task, config);
        engine::RectTransform* rt = go->GetTransform();
        const size_t row = index / perRow, column = index % perRow;
        ++index;
        const engine::Vec2 size = rt->Size();
        // y grows upwards, so the last row sits at 0 and the first highest: with two rows of
        // height 100, row 0 gets y = 110 and row 1 gets 0.
        rt->SetAnchoredPosition({static_cast<float>(column) * (size.x + Gap),
                                 static_cast<float>(rows - 1 - row) * (size.y + Gap * 0.5f)});
        _taskViews.emplace_back(view);
    }
    RectTransformExtension::ResizeForContent(content);
}

}  // namespace tavik::mirrun
