/*
 * Checks the geometry of a text button and the timing of a menu's show clip. The button test runs
 * one frame for the layout and then compares the world rectangles of icon, label and face. The
 * clip test reads the animation data directly and plays nothing.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

namespace look = tavik::menus::look;

class MenuLookTest : public menustest::MenusTest {};

TEST_F(MenuLookTest, IconAndLabelSitSideBySideCentredOnTheButtonFace) {
    engine::Button* button = look::TextButton(
        canvas, "Play",
        look::ButtonStyle{.color = look::ButtonColor::Green, .icon = "play", .label = "Level 12"},
        {0.f, 0.f});
    // Before this step the icon and the label have no final places, and the rectangles read below
    // would be meaningless.
    Frame();  // the layout step places the row
    engine::Rect icon = button->GetGameObject()->FindByPath("Content/Icon")->GetTransform()->WorldBounds();
    engine::Text* label = look::ButtonLabel(button);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Level 12");
    engine::Rect text = label->GetTransform()->WorldBounds();
    engine::Rect face = button->GetTransform()->WorldBounds();
    EXPECT_LT(icon.x + icon.w, text.x + 1e-3f) << "the icon is left of the label";
    // The row runs from the icon's left edge to the label's right edge, so its centre is the
    // midpoint of those two.
    float rowCentre = (icon.x + text.x + text.w) * 0.5f;
    EXPECT_NEAR(rowCentre, face.x + face.w * 0.5f, 1.f) << "the row is centred";
    // The lower 28 and the upper 8 units do not count as face, which puts the middle 10 above that
    // of the whole rectangle. For a height of 136 it is 28 + 50 = 78 instead of 68.
    float faceMiddle = face.y + 28.f + (face.h - 28.f - 8.f) * 0.5f;  // above the lip
    EXPECT_NEAR(text.y + text.h * 0.5f, faceMiddle, 1.f);
    EXPECT_NEAR(icon.y + icon.h * 0.5f, faceMiddle, 1.f);
    EXPECT_EQ(button->GetComponent<engine::Image>()->type, engine::Image::Type::Sliced);
}

TEST_F(MenuLookTest, ShowClipHoldsItsEndForTheHoldTime) {
    engine::GameObject* menu = engine::GameObject::Create("Message", canvas);
    look::SetupMenuRoot(*menu, false);
    // The last argument is the hold time of one second, which has to lengthen the clip without
    // slowing its motion.
    look::AddShowHideAnimation(*menu, "", 1.f);
    const engine::AnimatorState* show = menu->GetComponent<engine::Animator>()->GetController()->Find("show");
    ASSERT_NE(show, nullptr);
    EXPECT_FLOAT_EQ(show->clip.duration, look::ShowSeconds + 1.f);
    // A track's end is a fraction of the clip, so it is multiplied by the duration to get seconds.
    // If the motion took 0.5 seconds, the clip would last 1.5 and no track could end after a third
    // of it.
    for (const engine::AnimTrack& t : show->clip.tracks)
        EXPECT_LE(t.end * show->clip.duration, look::ShowSeconds + 1e-4f);
}

}  // namespace
