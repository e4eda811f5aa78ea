#pragma once

#include <QString>

#include <memory>

#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObjectContainer;
class Sprite;
class Stage;
}  // namespace platform

namespace bg {

class ViewOfBackground;
class ViewOfGameBoard;
class ViewOfRightField;

// The table screen's root: the stretched background, and above it one container with the
// right field and the board, fitted to the stage as a 1920 x 1080 design (by height on a wide
// stage, by width on a narrow one) and centred. Follows stage resizes while the module is shown.
// Registers the module's other mediators, in the order that is their delivery order.
class MediatorOfApplication : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("BGGameMediatorOfApplication");
    static constexpr double DESIGN_WIDTH = 1920;
    static constexpr double DESIGN_HEIGHT = 1080;

    explicit MediatorOfApplication(platform::DisplayObjectContainer* root);
    ~MediatorOfApplication() override;

    // The start-up command's creator: registers the mediator for the module's root.
    static void registerFor(const std::any& root);

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    // Lays the screen out for the stage the root stands on; nothing when it stands on none.
    void applyLayout();

    platform::Sprite* container() const { return m_container.get(); }
    ViewOfBackground* background() const { return m_background.get(); }
    ViewOfGameBoard* board() const { return m_board.get(); }
    ViewOfRightField* rightField() const { return m_rightField.get(); }
    bool followsStage() const { return m_stage != nullptr; }

private:
    void followStage(bool on);

    platform::DisplayObjectContainer* m_root;
    std::shared_ptr<platform::Sprite> m_container;
    std::shared_ptr<ViewOfBackground> m_background;
    std::shared_ptr<ViewOfGameBoard> m_board;
    std::shared_ptr<ViewOfRightField> m_rightField;
    double m_heightRatio = 1;
    platform::Stage* m_stage = nullptr;
    std::weak_ptr<const void> m_stageLife;
};

}  // namespace bg
