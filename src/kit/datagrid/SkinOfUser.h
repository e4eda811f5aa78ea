#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "kit/datagrid/ISkin.h"
#include "link/codec/Json.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// What a lobby gives its player cells.
struct SkinOfUserSettings {
    link::GameResourcesManager* texts = nullptr;
    QString playSymbol = QStringLiteral("VisualOfPlayButton");
    // The player's balance; NaN while unknown (the button stays disabled).
    std::function<double()> balance;
    // A click on an enabled play button, with the cell's entry.
    std::function<void(const link::Json& entry)> play;
};

// A player cell: the seated player's name, or for a free seat the play button, enabled while
// the balance reaches the table's stake bound.
class SkinOfUser : public ISkin {
public:
    explicit SkinOfUser(SkinOfUserSettings settings);
    ~SkinOfUser() override;

    void setData(const CellData& data) override;
    void setId(int id) override { m_id = id; }
    void resize(double width, double height) override;
    void clear() override;

    // The amount a balance must reach from a stake text such as "5.00 GEL" or
    // "5.00 (10.00) GEL"; NaN when it reads as no number.
    static double stakeBound(const QString& stake);

    platform::TextField* nameField() const { return m_name.get(); }
    platform::MovieClip* playButton() const { return m_button.get(); }
    bool playEnabled() const { return m_enabled; }

private:
    void drop();

    SkinOfUserSettings m_settings;
    link::Json m_entry;
    std::shared_ptr<platform::TextField> m_name;
    std::shared_ptr<platform::MovieClip> m_button;
    bool m_enabled = false;
    int m_id = 0;
    double m_designWidth = 0;
};

}  // namespace kit
