/*
 * Puts a module's display root into the display tree and takes it out again, with the root's
 * parent as the one record of what is shown.
 */
#include "launcher/views/ModuleContainer.h"

#include "launcher/IApp.h"
#include "platform/Trace.h"
#include "platform/display/Stage.h"

namespace launcher {

platform::EventDispatcher& ModuleContainer::stage() {
    return m_stage;
}

void ModuleContainer::addModule(IApp& module) {
    platform::DisplayObject* root = module.displayRoot();
    if (!root || !root->shared()) {
        platform::trace("launcher", QStringLiteral("a module without a display root cannot be shown"));
        return;
    }
    addChild(root->shared());
}

void ModuleContainer::removeModule(IApp& module) {
    platform::DisplayObject* root = module.displayRoot();
    // The parent check makes removing a module twice, or one shown elsewhere, do nothing.
    if (root && root->parent() == this) removeChild(root);
}

bool ModuleContainer::containsModule(const IApp& module) const {
    platform::DisplayObject* root = const_cast<IApp&>(module).displayRoot();
    return root && root->parent() == this;
}

}  // namespace launcher
