/*
 * Adapts a prefab and a rectangle to the cell layout in HexBoardExtensions. AddedHexCells passes
 * AddedCells a template object that only reports the cell size and a container that instantiates a
 * prefab copy per request, then unwraps the returned wrappers into game objects. The wrappers and
 * the container live for that one call, while the copies stay under the parent rectangle.
 */
#include "mirrun/views/HexCellObjects.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace tavik {

namespace {

class TemplateObject final : public ICellObject {
public:
    explicit TemplateObject(engine::Vec2 size) : _size(size) {}
    engine::Vec2 GetSize() const override { return _size; }
    void SetPosition(engine::Vec2) override {}

private:
    engine::Vec2 _size;
};

class RectCellObject final : public ICellObject {
public:
    explicit RectCellObject(engine::GameObject* go) : Go(go) {}
    engine::Vec2 GetSize() const override { return Go ? Go->GetTransform()->Size() : engine::Vec2{}; }
    void SetPosition(engine::Vec2 position) override {
        if (Go) Go->GetTransform()->SetAnchoredPosition(position);
    }
    engine::GameObject* Go;
};

class PrefabContainer final : public ICellContainer {
public:
    PrefabContainer(const engine::Prefab& prefab, engine::Vec2 cellSize, engine::RectTransform* parent)
        : _prefab(prefab), _cellSize(cellSize), _parent(parent) {}

    // The template argument is ignored, since the prefab and the cell size were given to the
    // constructor. The convention is applied before the copy is handed back, so a later
    // SetPosition already refers to its centre.
    ICellObject* CreateCell(const ICellObject&) override {
        engine::GameObject* go = _prefab.Instantiate(_parent);
        if (!go) return nullptr;
        SetCellConvention(go->GetTransform(), _cellSize);
        _created.push_back(std::make_unique<RectCellObject>(go));
        return _created.back().get();
    }
    void SetSize(engine::Vec2 size) override { _parent->SetSize(size); }

private:
    const engine::Prefab& _prefab;
    engine::Vec2 _cellSize;
    engine::RectTransform* _parent;
    // Held through pointers so that the addresses handed out by CreateCell stay valid while the
    // vector grows.
    std::vector<std::unique_ptr<RectCellObject>> _created;
};

}  // namespace

void SetCellConvention(engine::RectTransform* rt, engine::Vec2 cellSize) {
    if (!rt) return;
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(cellSize);
}

std::vector<engine::GameObject*> AddedHexCells(std::span<const CellIndex> indexes,
                                               const engine::Prefab& cellTemplate, engine::Vec2 cellSize,
                                               engine::RectTransform* container, bool changeSize) {
    std::vector<engine::GameObject*> out;
    if (!container) return out;
    TemplateObject tmpl(cellSize);
    PrefabContainer box(cellTemplate, cellSize, container);
    std::vector<ICellObject*> cells =
        HexBoardExtensions::AddedCells(indexes, tmpl, box, 0.f, changeSize, 1.f, 1.f);
    out.reserve(cells.size());
    // The downcast holds because the container creates no other kind of cell object.
    for (ICellObject* c : cells) out.push_back(c ? static_cast<RectCellObject*>(c)->Go : nullptr);
    return out;
}

}  // namespace tavik
