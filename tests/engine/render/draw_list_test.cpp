#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/EngineTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Drawing : public enginetest::EngineTest {
protected:
    Drawing() {
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
    }
    // An element covering the world rect `r`, lower-left pivot.
    GameObject* Element(const char* name, GameObject* parent, Rect r) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = go->GetTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSize({r.w, r.h});
        rt->SetWorldPosition({r.x, r.y});
        return go;
    }
    const DrawList& List() { return engine.GetDrawList(); }
    std::vector<DrawVertex> VerticesOf(const DrawCommand& c) {
        std::vector<DrawVertex> out;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            out.push_back(List().vertices[List().indices[i]]);
        return out;
    }
    GameObject* canvas;
};

TEST_F(Drawing, SimpleQuadsBatchByTextureAndCarryAlphaAndTint) {
    auto* a = Element("a", canvas, {0, 0, 100, 50})->AddComponent<Image>();
    a->SetSprite("pictures/x.png");
    a->SetColor(Color{1.f, 0.5f, 0.f, 1.f});
    GameObject* b = Element("b", canvas, {200, 0, 100, 50});
    b->AddComponent<Image>()->SetSprite("pictures/x.png");
    b->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    const DrawList& l = List();
    EXPECT_FLOAT_EQ(l.canvasScale, 0.5f);
    EXPECT_EQ(l.canvasSize, (Vec2{1080.f, 1920.f}));
    ASSERT_EQ(l.commands.size(), 1u);  // same texture, no clip: one batch
    EXPECT_EQ(l.commands[0].texture, TextureRegistry::Intern("pictures/x.png"));
    EXPECT_EQ(l.commands[0].indexCount, 12u);
    ASSERT_EQ(l.vertices.size(), 8u);
    // a: bottom-left corner first, uv v down.
    EXPECT_EQ(l.vertices[0].position, (Vec2{0.f, 0.f}));
    EXPECT_EQ(l.vertices[0].uv, (Vec2{0.f, 1.f}));
    EXPECT_EQ(l.vertices[2].position, (Vec2{100.f, 50.f}));
    EXPECT_EQ(l.vertices[0].color, (Color{1.f, 0.5f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(l.vertices[4].color.a, 0.5f);
    EXPECT_EQ(TextureRegistry::Path(l.commands[0].texture), "pictures/x.png");
}

TEST_F(Drawing, PreserveAspectFitsThePictureAndNativeSizeTakesIt) {
    GameObject* go = Element("pic", canvas, {0, 0, 100, 100});
    auto* img = go->AddComponent<Image>();
    img->SetSprite("pictures/wide.png");  // 64 x 32 from the fake backend
    img->preserveAspect = true;
    go->GetTransform()->SetPivot({0.5f, 0.5f});
    go->GetTransform()->SetWorldPosition({50.f, 50.f});
    Frame();
    ASSERT_EQ(List().vertices.size(), 4u);
    EXPECT_EQ(List().vertices[0].position, (Vec2{0.f, 25.f}));
    EXPECT_EQ(List().vertices[2].position, (Vec2{100.f, 75.f}));
    img->SetNativeSize();
    EXPECT_EQ(go->GetTransform()->Size(), (Vec2{64.f, 32.f}));
}

TEST_F(Drawing, CoverAspectFillsTheRectangleAndCropsThePicture) {
    // A 64 x 32 picture (2:1) over rectangles of other shapes: the quad always fills the
    // rectangle and the uv keeps the picture's aspect, centred.
    struct Case {
        Rect rect;
        Rect uv;  // u0, v0, width, height
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {0.25f, 0.f, 0.5f, 1.f}},        // square: a centred half of the width
        {{0, 0, 400, 100}, {0.f, 0.25f, 1.f, 0.5f}},        // 4:1: a centred half of the height
        {{0, 0, 200, 100}, {0.f, 0.f, 1.f, 1.f}},           // the picture's own aspect: all of it
        {{0, 0, 1080, 2400}, {0.3875f, 0.f, 0.225f, 1.f}},  // a tall phone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.w / c.rect.h);
        GameObject* go = Element("bg", canvas, c.rect);
        auto* img = go->AddComponent<Image>();
        img->SetSprite("pictures/background.png");
        img->coverAspect = true;
        Frame();
        ASSERT_EQ(List().vertices.size(), 4u);
        const DrawVertex* v = List().vertices.data();
        EXPECT_EQ(v[0].position, (Vec2{c.rect.x, c.rect.y}));
        EXPECT_EQ(v[2].position, (Vec2{c.rect.x + c.rect.w, c.rect.y + c.rect.h}));
        // Corners: bottom-left has (u0, v0 + h), top-right (u0 + w, v0).
        EXPECT_NEAR(v[0].uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(v[0].uv.y, c.uv.y + c.uv.h, 1e-5f);
        EXPECT_NEAR(v[2].uv.x, c.uv.x + c.uv.w, 1e-5f);
        EXPECT_NEAR(v[2].uv.y, c.uv.y, 1e-5f);
        // What is drawn has the picture's aspect: (rect w / uv w) : (rect h / uv h) = 2 : 1.
        EXPECT_NEAR((c.rect.w / (v[2].uv.x - v[0].uv.x)) / (c.rect.h / (v[0].uv.y - v[2].uv.y)), 2.f, 1e-3f);
        engine::Object::Destroy(go);
        Frame();
    }
}

TEST_F(Drawing, ATextureOffsetShiftsTheUvByItsFractionInARepeatingCommand) {
    // Offsets in texture units (y up) and the uv of the quad's top-left corner they give (v down).
    struct Case {
        Vec2 offset;
        bool repeat;
        Vec2 topLeftUv;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{0.f, 0.f}, false, {0.f, 0.f}},        {{0.25f, 0.f}, true, {0.25f, 0.f}},
        {{2.f, -3.f}, false, {0.f, 0.f}},        // whole turns change nothing
        {{1.75f, 0.25f}, true, {0.75f, 0.75f}},  // y up: the picture moves up, v runs down
        {{-0.25f, 0.5f}, true, {0.75f, 0.5f}},  {{nan, 0.5f}, false, {0.f, 0.f}},
    };
    GameObject* plain = Element("plain", canvas, {0, 0, 10, 10});
    plain->AddComponent<Image>()->SetSprite("pictures/cell_red.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        GameObject* go = Element("scrolled", canvas, {20, 0, 40, 20});
        auto* img = go->AddComponent<Image>();
        img->SetSprite("pictures/cell_red.png");
        img->textureOffset = c.offset;
        Frame();
        ASSERT_EQ(List().commands.size(), c.repeat ? 2u : 1u)
            << "a repeating picture is a command of its own";
        const DrawCommand& cmd = List().commands.back();
        EXPECT_EQ(cmd.repeat, c.repeat);
        const std::vector<DrawVertex> v = VerticesOf(cmd);
        ASSERT_EQ(v.size(), c.repeat ? 6u : 12u);
        const DrawVertex* quad =
            v.data() + v.size() - 6;  // bottom-left, top-left, top-right, ..., bottom-right
        const DrawVertex &topLeft = quad[1], &bottomRight = quad[5];
        EXPECT_NEAR(topLeft.uv.x, c.topLeftUv.x, 1e-6f);
        EXPECT_NEAR(topLeft.uv.y, c.topLeftUv.y, 1e-6f);
        EXPECT_NEAR(bottomRight.uv.x - topLeft.uv.x, 1.f, 1e-6f) << "the whole picture still spans the quad";
        EXPECT_NEAR(bottomRight.uv.y - topLeft.uv.y, 1.f, 1e-6f);
        EXPECT_EQ(VerticesOf(List().commands.front())[1].uv, (Vec2{0.f, 0.f}))
            << "the plain picture is untouched";
        engine::Object::Destroy(go);
        Frame();
    }
}

TEST_F(Drawing, TextShadowAndOutlineDrawUnderTheText) {
    GameObject* go = Element("label", canvas, {100, 100, 400, 60});
    auto* t = go->AddComponent<Text>();
    t->SetText("+70");
    t->SetFontSize(40.f);
    t->SetColor(Color{1.f, 0.8f, 0.3f, 0.5f});
    Frame();
    ASSERT_EQ(List().commands.size(), 1u);
    const Vec2 plain = List().commands[0].origin;

    t->shadowOffset = {0.f, -6.f};
    t->shadowColor = Color{0.f, 0.f, 0.f, 0.5f};
    t->outlineWidth = 4.f;
    t->outlineColor = Color{0.1f, 0.1f, 0.2f, 1.f};
    Frame();
    const auto& cmds = List().commands;
    ASSERT_EQ(cmds.size(), 10u);  // shadow, eight outline copies, the text last
    EXPECT_EQ(cmds[0].origin, (plain + Vec2{0.f, -6.f}));
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.25f);  // the shadow's alpha times the text's
    float farthest = 0.f;
    for (size_t i = 1; i < 9; ++i) {
        EXPECT_EQ(cmds[i].text, "+70");
        EXPECT_FLOAT_EQ(cmds[i].color.a, 0.5f);
        const Vec2 d = cmds[i].origin - plain;
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.y * d.y));
    }
    EXPECT_NEAR(farthest, 4.f, 1e-4f);
    EXPECT_EQ(cmds[9].origin, plain);
    EXPECT_EQ(cmds[9].color, (Color{1.f, 0.8f, 0.3f, 0.5f}));
}

TEST_F(Drawing, HiddenAndTransparentSubtreesAreSkipped) {
    GameObject* hidden = Element("hidden", canvas, {0, 0, 10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* faded = Element("faded", canvas, {0, 0, 10, 10});
    faded->AddComponent<CanvasGroup>()->alpha = 0.f;
    Element("below", faded, {0, 0, 10, 10})->AddComponent<Image>();
    auto* disabled = Element("disabled", canvas, {0, 0, 10, 10})->AddComponent<Image>();
    disabled->SetEnabled(false);
    GameObject* orphan = GameObject::Create("no canvas");  // roots without a canvas draw nothing
    orphan->AddComponent<Image>();
    Frame();
    EXPECT_TRUE(List().commands.empty());
    EXPECT_TRUE(List().vertices.empty());
}

TEST_F(Drawing, SlicedKeepsBordersAndMasksClipChildren) {
    auto* panel = Element("panel", canvas, {100, 100, 200, 100})->AddComponent<Image>();
    panel->SetSprite("sliced.png", SpriteBorder{10, 10, 10, 10});  // a 30 x 30 picture
    panel->type = Image::Type::Sliced;
    panel->GetGameObject()->AddComponent<RectMask>()->padding = {5, 5, 5, 5};
    auto* child = Element("child", panel->GetGameObject(), {50, 150, 100, 100})->AddComponent<Image>();
    (void)child;
    Frame();
    const DrawList& l = List();
    ASSERT_EQ(l.commands.size(), 2u);
    const DrawCommand& s = l.commands[0];
    EXPECT_FALSE(s.clipped);       // the mask clips its children, not itself
    EXPECT_EQ(s.indexCount, 54u);  // nine quads
    // The border column is 10 units wide whatever the panel's width; its uv is a third.
    EXPECT_EQ(l.vertices[1].position, (Vec2{110.f, 100.f}));
    EXPECT_NEAR(l.vertices[1].uv.x, 1.f / 3.f, 1e-5f);
    EXPECT_EQ(l.vertices[2].position, (Vec2{290.f, 100.f}));
    const DrawCommand& c = l.commands[1];
    EXPECT_TRUE(c.clipped);
    EXPECT_EQ(c.clip, (Rect{105.f, 105.f, 190.f, 90.f}));
    EXPECT_EQ(c.texture, 0u);  // no sprite: plain colour

    // A mask inside a mask clips to both.
    GameObject* inner = Element("inner", panel->GetGameObject(), {200, 50, 300, 300});
    inner->AddComponent<RectMask>();
    Element("deep", inner, {0, 0, 1000, 1000})->AddComponent<Image>();
    Frame();
    ASSERT_EQ(List().commands.size(), 3u);
    EXPECT_EQ(List().commands[2].clip, (Rect{200.f, 105.f, 95.f, 90.f}));
    Object::Destroy(inner);
    Frame();

    // A border larger than the rectangle shrinks to fit.
    panel->GetTransform()->SetSize({10.f, 100.f});
    Frame();
    EXPECT_NEAR(List().vertices[1].position.x, 105.f, 1e-4f);
}

TEST_F(Drawing, FilledHorizontalAndRadial) {
    auto* bar = Element("bar", canvas, {0, 0, 200, 20})->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 1;  // from the right
    bar->SetFillAmount(0.25f);
    Frame();
    {
        const DrawList& l = List();
        ASSERT_EQ(l.vertices.size(), 4u);
        EXPECT_EQ(l.vertices[0].position, (Vec2{150.f, 0.f}));
        EXPECT_NEAR(l.vertices[0].uv.x, 0.75f, 1e-5f);
        EXPECT_EQ(l.vertices[2].position, (Vec2{200.f, 20.f}));
    }
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->GetTransform()->SetSize({100.f, 100.f});
    bar->fillOrigin = 2;  // from the top, clockwise
    bar->SetFillAmount(0.25f);
    Frame();
    {
        const DrawList& l = List();
        // Centre, top middle, top-right corner, right middle: a quarter in two triangles.
        ASSERT_EQ(l.vertices.size(), 4u);
        EXPECT_EQ(l.commands[0].indexCount, 6u);
        EXPECT_EQ(l.vertices[0].position, (Vec2{50.f, 50.f}));
        EXPECT_NEAR(l.vertices[1].position.x, 50.f, 1e-3f);
        EXPECT_NEAR(l.vertices[1].position.y, 100.f, 1e-3f);
        EXPECT_EQ(l.vertices[2].position, (Vec2{100.f, 100.f}));
        EXPECT_NEAR(l.vertices[3].position.x, 100.f, 1e-3f);
        EXPECT_NEAR(l.vertices[3].position.y, 50.f, 1e-3f);
    }
    bar->SetFillAmount(0.f);
    Frame();
    EXPECT_TRUE(List().commands.empty());
}

TEST_F(Drawing, TextWithoutBackendUsesTheFallbackMetric) {
    engine.SetRenderBackend(nullptr);
    GameObject* go = Element("label", canvas, {0, 0, 100, 100});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(10.f);
    text->SetText("\xc3\xa9t\xc3\xa9");  // three characters, five bytes
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 15.f);
    EXPECT_FLOAT_EQ(text->LineHeight(), 12.f);
    Frame();
    ASSERT_EQ(List().commands.size(), 1u);
    EXPECT_EQ(List().commands[0].origin, (Vec2{0.f, 100.f}));  // upper-left by default
}

TEST_F(Drawing, TextWrapsAndAligns) {
    GameObject* go = Element("label", canvas, {0, 0, 120, 100});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(20.f);
    text->SetText("hello world again");
    text->alignment = TextAnchor::MiddleRight;
    Frame();
    const DrawList& l = List();
    ASSERT_EQ(l.commands.size(), 2u);
    EXPECT_EQ(l.commands[0].kind, DrawKind::Text);
    EXPECT_EQ(l.commands[0].text, "hello world");
    EXPECT_EQ(l.commands[1].text, "again");
    // Two lines of 25 centred vertically in 100: the first starts at y = 75, right-aligned.
    EXPECT_EQ(l.commands[0].origin, (Vec2{120.f - 110.f, 75.f}));
    EXPECT_EQ(l.commands[1].origin, (Vec2{120.f - 50.f, 50.f}));
    EXPECT_FLOAT_EQ(l.commands[0].fontSize, 20.f);
    EXPECT_EQ(l.commands[0].axisX, (Vec2{1.f, 0.f}));
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 170.f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 50.f);
    // A word longer than the line is split between characters; '\n' breaks lines.
    text->SetText("abcdefghijklmnop\nx");
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"abcdefghijkl", "mnop", "x"}));
    // Text without spaces (four of these characters fit a line here): a small kana or a closing
    // mark does not start a line, the character before it comes down with it.
    text->SetText("あいうえっか");
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"あいう", "えっか"}));
    text->SetText("あいうえ。か");
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"あいう", "え。か"}));
    // Balanced: three and three, not four and two.
    text->SetText("あいうえおか");
    EXPECT_EQ(text->Lines(), (std::vector<std::string>{"あいう", "えおか"}));
    int calls = backend.measureCalls;
    Frame();
    Frame();
    EXPECT_EQ(backend.measureCalls, calls);  // the layout and line height are cached between frames
}

TEST_F(Drawing, ContentHashIsStableAndFollowsChanges) {
    GameObject* go = Element("a", canvas, {0, 0, 100, 50});
    go->AddComponent<Image>()->SetSprite("pictures/x.png");
    Element("t", canvas, {0, 0, 100, 50})->AddComponent<Text>()->SetText("score");
    Frame();
    uint64_t h1 = List().contentHash;
    EXPECT_NE(h1, 0u);
    Frame();
    EXPECT_EQ(List().contentHash, h1);
    go->GetTransform()->SetAnchoredPosition(go->GetTransform()->AnchoredPosition() + Vec2{1.f, 0.f});
    Frame();
    uint64_t h2 = List().contentHash;
    EXPECT_NE(h2, h1);
    canvas->FindChild("t")->GetComponent<Text>()->SetText("score!");
    Frame();
    EXPECT_NE(List().contentHash, h2);
    go->SetAsLastSibling();  // drawing order matters too
    uint64_t h3 = List().contentHash;
    Frame();
    EXPECT_NE(List().contentHash, h3);
}

TEST_F(Drawing, CanvasesDrawBySortingOrder) {
    GameObject* top = GameObject::Create("top canvas");
    top->AddComponent<Canvas>()->SetSortingOrder(10);
    Element("over", top, {0, 0, 10, 10})->AddComponent<Image>()->SetSprite("pictures/over.png");
    Element("under", canvas, {0, 0, 10, 10})->AddComponent<Image>()->SetSprite("pictures/under.png");
    Frame();
    ASSERT_EQ(List().commands.size(), 2u);
    EXPECT_EQ(TextureRegistry::Path(List().commands[0].texture), "pictures/under.png");
    EXPECT_EQ(TextureRegistry::Path(List().commands[1].texture), "pictures/over.png");
}

}  // namespace
