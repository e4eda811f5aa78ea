#pragma once

#include "TableFixture.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "kit/PopupWindow.h"
#include "platform/bus/Facade.h"

namespace bgtest {

// A table whose popup overlay the test reads: which popup it shows, as the type asked for.
class PopupFixture : public TableFixture {
protected:
    kit::PopupWindow& overlay() const {
        return platform::Facade::getInstance()
            .retrieveMediator<bg::MediatorOfPopup>(bg::MediatorOfPopup::NAME)
            ->window();
    }
    // The shown popup when it is a T, else null.
    template <typename T>
    T* shown() const {
        return overlay().isShown() ? dynamic_cast<T*>(overlay().popup()) : nullptr;
    }
};

}  // namespace bgtest
