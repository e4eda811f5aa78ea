#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/view/popup/ModalPopup.h"

namespace dom {

// A modal message by text key over a seconds counter; the owner sets the counter each second.
class WaitPopup : public ModalPopup {
public:
    WaitPopup(int seconds, const QString& key);
    ~WaitPopup() override;

    void updateTime(int seconds);
    // The counter.
    platform::TextField* textLabel() const { return m_counter.get(); }
    platform::TextField* message() const { return m_message.get(); }
    void updateLayout();

private:
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<platform::TextField> m_counter;
};

}  // namespace dom
