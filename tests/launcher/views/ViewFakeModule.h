#pragma once

#include <memory>
#include <vector>

#include "launcher/IApp.h"
#include "platform/display/Sprite.h"

namespace launcher_views_test {

// A module that fills a large area with one colour and records its start values.
class ViewFakeModule : public launcher::IApp {
public:
    static constexpr QRgb colour = 0x2050d0;

    ViewFakeModule();

    void firstInit(const launcher::Flashvars& flashvars) override { starts.push_back(flashvars); }
    void initialize(const launcher::Flashvars& flashvars) override { starts.push_back(flashvars); }
    platform::DisplayObject* displayRoot() override { return root.get(); }

    std::shared_ptr<platform::Sprite> root;
    std::vector<launcher::Flashvars> starts;
};

}  // namespace launcher_views_test
