#pragma once

namespace bura {

// One of the module's four screens as the mediator switches and lays them out.
class IScreen {
public:
    virtual ~IScreen() = default;
    // Activating brings the screen to the front of its container, removing the others when asked.
    virtual void setActive(bool active, bool removeOthers) = 0;
    virtual bool viewActive() const = 0;
    virtual void stopMove() {}
    virtual void resize(double width, double height, double top) = 0;
};

}  // namespace bura
