#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

namespace dom {

// One fact of the panel: a grey caption ending in ":" over a white bold value. The value shows
// the store's text when it is a key of the bundle, else the value as it stands. Any type but
// LABEL builds an empty item.
class InfoViewItem : public platform::Sprite {
public:
    static constexpr int LABEL = 0;
    static constexpr double kWidth = 120;
    static constexpr double kFontSize = 22;

    struct Data {
        QString labelText;  // the caption key
    };

    InfoViewItem(int type, Data data);
    ~InfoViewItem() override;

    void updateLabelItem(const QString& value, const QString& captionKey = QString());

    platform::TextField* caption() const { return m_caption.get(); }
    platform::TextField* value() const { return m_value.get(); }

private:
    std::shared_ptr<platform::TextField> m_caption;
    std::shared_ptr<platform::TextField> m_value;
};

}  // namespace dom
