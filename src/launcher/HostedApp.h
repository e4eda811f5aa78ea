#pragma once

#include <memory>

#include "launcher/IApp.h"

namespace launcher {

// What the launcher holds of a module whose main class is a display object: the display tree
// keeps its objects in shared pointers, while the launcher owns its IApp through a unique one.
template <class Module>
class HostedApp : public IApp {
public:
    void firstInit(const Flashvars& flashvars) override { m_module->firstInit(flashvars); }
    void initialize(const Flashvars& flashvars) override { m_module->initialize(flashvars); }
    platform::DisplayObject* displayRoot() override { return m_module.get(); }

private:
    std::shared_ptr<Module> m_module = std::make_shared<Module>();
};

}  // namespace launcher
