#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class CreateTableForm;
class ViewOfPopupBackground;
class ViewOfPopupButton;
}  // namespace kit
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// The table settings form. Without an offer record it creates a table; with one whose
// IsAllowChange is true it re-creates that table (kind and variant fixed); with IsAllowChange
// false every control is locked and the button joins the offered table. A balance below the
// stake keeps the form open with a notice.
class PopupOfCreateTable : public platform::Sprite {
public:
    static constexpr double WIDTH = 660;

    explicit PopupOfCreateTable(std::optional<link::Json> offer = std::nullopt);
    ~PopupOfCreateTable() override;

    void resizeWidth(double v);

    kit::CreateTableForm* form() const { return m_form.get(); }
    kit::ViewOfPopupButton* createButton() const { return m_create.get(); }
    kit::ViewOfPopupButton* closeButton() const { return m_close.get(); }
    kit::ViewOfPopupBackground* frame() const { return m_frame.get(); }
    platform::TextField* balanceNotice() const { return m_notice.get(); }
    platform::Sprite* infoBlock() const { return m_info.get(); }
    bool isJoin() const;
    bool hasOffer() const { return m_offer.has_value(); }

private:
    void layout();
    void fillFromOffer();
    void buildInfo();
    void onCreate();
    void onClose();
    // Game waits for the server's answer to the join; a refusal lets the player press it again.
    void listenForTheJoinAnswer();
    void stopListening();

    std::optional<link::Json> m_offer;
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::Sprite> m_container;
    std::shared_ptr<kit::CreateTableForm> m_form;
    std::shared_ptr<platform::Sprite> m_info;
    std::shared_ptr<kit::ViewOfPopupButton> m_create;
    std::shared_ptr<kit::ViewOfPopupButton> m_close;
    std::shared_ptr<platform::TextField> m_notice;
    bool m_answered = false;
    bool m_closed = false;
    // The connector whose answers the join waits for; only compared, never used.
    const void* m_joinConnector = nullptr;
};

}  // namespace bg
