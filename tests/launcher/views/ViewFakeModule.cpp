/*
 * Paints the fake module's sprite once at construction, a 4000 by 4000 rectangle in one colour.
 */
#include "ViewFakeModule.h"

namespace launcher_views_test {

ViewFakeModule::ViewFakeModule() : root(std::make_shared<platform::Sprite>()) {
    root->graphics().beginFill(colour);
    root->graphics().drawRect(0, 0, 4000, 4000);
    root->graphics().endFill();
}

}  // namespace launcher_views_test
