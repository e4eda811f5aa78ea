#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// One fact of the right field: a caption over a value (LABEL), or the row of doubling-term chips
// (TERMS), one chip per term of a single game (D, B, J) or a series (D, C), lit when the terms
// text holds its letter. Any other type draws nothing.
class InfoViewItem : public platform::Sprite {
public:
    static constexpr unsigned LABEL = 0;
    static constexpr unsigned TERMS = 1;
    static constexpr unsigned VISIBLE = 2;
    inline static const QString RULES_SYMBOL = QStringLiteral("VisualOfInfoViewRules");
    static constexpr double kWidth = 120;
    static constexpr double kFontSize = 22;

    struct Data {
        QString labelText;  // LABEL: the caption key
        QString rules;      // TERMS: the terms text
        int score = 1;      // TERMS: 1 for a single game, else the series length
        double width = 0;   // TERMS: the row's width
    };

    InfoViewItem(unsigned type, Data data);
    ~InfoViewItem() override;

    // LABEL only: shows the value (or, when it is a key of the bundle, its text); a caption key
    // re-registers the caption under it.
    void updateLabelItem(const QString& value, const QString& captionKey = QString());

    unsigned type() const { return m_type; }
    platform::TextField* caption() const { return m_caption.get(); }
    platform::TextField* value() const { return m_value.get(); }
    // TERMS: the chips left to right.
    const std::vector<std::shared_ptr<platform::MovieClip>>& chips() const { return m_chips; }

private:
    void drawLabel();
    void drawTerms();
    std::shared_ptr<platform::MovieClip> makeChip(const QString& letter, const QString& captionKey);
    void keepColon();

    unsigned m_type;
    Data m_data;
    std::shared_ptr<platform::TextField> m_caption;
    std::shared_ptr<platform::TextField> m_value;
    std::vector<std::shared_ptr<platform::MovieClip>> m_chips;
};

}  // namespace bg
