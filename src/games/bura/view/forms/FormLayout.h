#pragma once

#include <initializer_list>

namespace platform {
class DisplayObject;
}

namespace bura {

// How the table forms stand their parts: one under the other from the top, each centred on the
// form's width.
class FormLayout {
public:
    static constexpr double kWidth = 560;
    static constexpr double kGap = 18;

    // Skips null parts and parts that are not shown.
    static void stack(std::initializer_list<platform::DisplayObject*> parts, double width = kWidth,
                      double gap = kGap);
};

}  // namespace bura
