#pragma once

#include <QString>

#include <QRgb>

#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "platform/display/TextFormat.h"

namespace platform {
class TextField;
}

namespace link {

class GameResourcesManager;

// A face with a centred, localised label: the face under a transparent hit area of its size, and
// a non-selectable label of its width registered with the module's text store. The label shows
// the text of the key set with setText, or the key itself when the store has none. Create it
// with std::make_shared (display objects are shared).
class ButtonSimple : public platform::Sprite {
public:
    static constexpr double kLabelSize = 25;
    // The size a key's label is registered at; the store shows it one smaller.
    static constexpr double kRegisteredSize = 26;

    ButtonSimple(std::shared_ptr<platform::DisplayObject> face, GameResourcesManager& store);
    ~ButtonSimple() override;

    // The format the next setText applies to the label.
    void setTextFormat(const platform::TextFormat& format) { m_textFormat = format; }
    // A key: re-registers the label for it when the store has its text (which re-applies every
    // label of the store), else shows the key; then applies the text format and centres the
    // label vertically on the face.
    void setText(const QString& key);
    // A second face, hidden, shown instead of the first while the pointer is over the button.
    void setHoverVisual(std::shared_ptr<platform::DisplayObject> visual);
    // Hover on: at rest the face has alpha 0.8 unless there is a hover face or a rest colour; the
    // pointer over the button shows the hover face, else tints the face to the hover colour,
    // else brings its alpha to 1 (0.3 s each way).
    void setUseHover(bool on);
    bool useHover() const { return m_useHover; }
    // The face's tint at rest and under the pointer.
    void hoverColor(QRgb rest, QRgb hover);
    // A click posts the notification on the bus, when clicks are on and the name is not empty.
    void setUseClick(bool on) { m_useClick = on; }
    void setNotificationToSend(const QString& name) { m_notification = name; }
    const QString& notificationToSend() const { return m_notification; }

    platform::TextField* label() const { return m_label.get(); }
    platform::DisplayObject* face() const { return m_face.get(); }
    platform::DisplayObject* hoverVisual() const { return m_hover.get(); }

private:
    void showHover(bool over);

    GameResourcesManager& m_store;
    std::shared_ptr<platform::DisplayObject> m_face;
    std::shared_ptr<platform::DisplayObject> m_hover;
    std::shared_ptr<platform::Sprite> m_hitArea;
    std::shared_ptr<platform::TextField> m_label;
    platform::TextFormat m_textFormat;
    double m_faceWidth = 0;
    double m_faceHeight = 0;
    bool m_useHover = false;
    bool m_useClick = false;
    QString m_notification;
    std::optional<QRgb> m_restColor;
    std::optional<QRgb> m_hoverColor;
};

}  // namespace link
