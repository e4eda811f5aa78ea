#pragma once

#include <QRectF>
#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// What a module gives its wide action button.
struct OrangeButtonSettings {
    link::GameResourcesManager* texts = nullptr;
    QString symbol = QStringLiteral("VisualOfCreateTable");
    // Only the middle stretches when the width changes.
    QRectF grid = QRectF(50, 30, 900, 85);
    double fontSize = 56;
};

// A wide button with one localised label; a key without a text shows itself. The owner hears
// its clicks; disable stops them without changing the look.
class OrangeButton : public platform::Sprite {
public:
    OrangeButton(OrangeButtonSettings settings, const QString& key);
    ~OrangeButton() override;

    void resizeWidth(double w);
    const QString& text() const { return m_key; }
    // Relabels: the label is registered again under the new key.
    void setText(const QString& key);
    void enable();
    void disable();
    bool isEnabled() const { return mouseEnabled(); }
    void clear();

    platform::TextField* label() const { return m_label.get(); }
    platform::MovieClip* back() const { return m_back.get(); }

private:
    void fitLabel();

    OrangeButtonSettings m_settings;
    QString m_key;
    std::shared_ptr<platform::MovieClip> m_back;
    std::shared_ptr<platform::TextField> m_label;
};

}  // namespace kit
