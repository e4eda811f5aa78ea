#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "kit/datagrid/ISkin.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// A table's type cell: the variant above the speed, and under them the doubling-rule badges the
// match length allows ("D", then "B" and "J" for a single game or "C" for a series), each lit
// when the table's rules text holds its letter.
class SkinOfType : public ISkin {
public:
    static constexpr double BADGE_GAP = 8;
    static constexpr double BADGE_FONT_SIZE = 24;
    static inline const QString BADGE_SYMBOL = QStringLiteral("VisualOfTerms2");

    explicit SkinOfType(link::GameResourcesManager* texts);
    ~SkinOfType() override;

    void setData(const CellData& data) override;
    void setId(int id) override { m_id = id; }
    void resize(double width, double height) override;
    void clear() override;

    platform::TextField* variant() const { return m_variant.get(); }
    platform::TextField* speed() const { return m_speed.get(); }
    // The badges left to right.
    const std::vector<std::shared_ptr<platform::MovieClip>>& badges() const { return m_badges; }
    // Whether a badge shows its letter lit.
    static bool isLit(const platform::MovieClip& badge);

private:
    void drop();
    std::shared_ptr<platform::MovieClip> makeBadge(QChar letter, bool lit);
    void placeBadges();

    link::GameResourcesManager* m_texts;
    std::shared_ptr<platform::TextField> m_variant;
    std::shared_ptr<platform::TextField> m_speed;
    std::vector<std::shared_ptr<platform::MovieClip>> m_badges;
    std::vector<std::shared_ptr<platform::TextField>> m_badgeLabels;
    int m_id = 0;
    double m_designWidth = 0;
};

}  // namespace kit
