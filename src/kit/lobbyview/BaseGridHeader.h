#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextFormat.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// Column captions over a bar: one caption per text, made like the art's template field, spread
// over the width. itemPositions gives the columns' centres, which the rows place their fields on.
class BaseGridHeader : public platform::Sprite {
public:
    static constexpr double kMaxBarHeight = 80;

    BaseGridHeader(const QStringList& items, std::shared_ptr<platform::MovieClip> headerView);
    ~BaseGridHeader() override;

    const std::vector<std::shared_ptr<platform::TextField>>& headerItems() const { return m_captions; }
    virtual void clearItems();
    virtual void dispose();
    void resize(double yPos = 0, double width = -1, double height = -1);
    std::vector<double> itemPositions() const;
    // The bar's bottom in the header's space.
    double headerHeight() const;

protected:
    // Builds the captions; subclasses bind them afterwards.
    void buildCaptions();

    QStringList m_texts;

private:
    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_bg = nullptr;
    platform::TextFormat m_format;
    std::shared_ptr<platform::Sprite> m_row = std::make_shared<platform::Sprite>();
    std::vector<std::shared_ptr<platform::TextField>> m_captions;
    double m_width = -1;
    double m_height = -1;
};

}  // namespace kit
