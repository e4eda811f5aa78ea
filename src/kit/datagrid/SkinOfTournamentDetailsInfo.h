#pragma once

#include <memory>

#include "kit/datagrid/ISkin.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// One line of a tournament's details: a grey caption (a key's text and ":") and its value (a
// key's text, or the value as sent). Both labels leave the text store with the cell.
class SkinOfTournamentDetailsInfo : public ISkin {
public:
    explicit SkinOfTournamentDetailsInfo(link::GameResourcesManager* texts);
    ~SkinOfTournamentDetailsInfo() override;

    void setData(const CellData& data) override;
    void setId(int) override {}
    void resize(double width, double height) override;
    void clear() override;

    platform::TextField* caption() const { return m_caption.get(); }
    platform::TextField* value() const { return m_value.get(); }

private:
    void drop();

    link::GameResourcesManager* m_texts;
    std::shared_ptr<platform::TextField> m_caption;
    std::shared_ptr<platform::TextField> m_value;
};

}  // namespace kit
