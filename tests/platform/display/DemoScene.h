#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace testing_support {

// A 960 x 540 scene using most of the display vocabulary, shared by the render test and the
// window demo: a nine-slice panel with texts in three languages, nested turned and scaled
// containers, a mask, a glow and a clip frame. Probe points are given in stage units.
struct DemoScene {
    static constexpr unsigned backgroundColour = 0x2B4C3F;

    explicit DemoScene(platform::Stage& stage);

    std::shared_ptr<platform::MovieClip> panel;  // nine-sliced genericPanel, (20, 20) 440 x 240
    std::shared_ptr<platform::TextField> georgian, russian, english;
    std::shared_ptr<platform::Sprite> outer;     // (700, 140), turned 90, scaled 2
    std::shared_ptr<platform::Sprite> inner;     // inside outer, turned -90: a red 40 x 20 box
    std::shared_ptr<platform::Sprite> masked;    // an orange 160 x 160 square at (560, 300), cut to a disc
    std::shared_ptr<platform::Sprite> glowing;   // a blue 60 x 60 square at (120, 380), red glow
    std::shared_ptr<platform::MovieClip> light;  // genericLight on frame 3 (green) at (330, 390)
};

}  // namespace testing_support
