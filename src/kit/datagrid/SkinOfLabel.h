#pragma once

#include <QString>

#include <memory>

#include "kit/datagrid/ISkin.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// A text cell: a text key with an extra key (or a plain text or number standing for the key).
// It shows the extra's text (capitalised) and the key's text, or the "row." text of the key
// where there is one, and composes again whenever the text store rewrites its labels.
class SkinOfLabel : public ISkin {
public:
    explicit SkinOfLabel(link::GameResourcesManager* texts);
    ~SkinOfLabel() override;

    void setData(const CellData& data) override;
    void setId(int id) override { m_id = id; }
    void resize(double width, double height) override;
    void clear() override;

    platform::TextField* field() const { return m_field.get(); }
    // What the field shows for the key and the extra in the current language.
    static QString compose(link::GameResourcesManager* texts, const QString& key, const QString& extra);

private:
    void drop();
    void composeText();

    link::GameResourcesManager* m_texts;
    std::shared_ptr<platform::TextField> m_field;
    QString m_key;
    QString m_extra;
    int m_id = 0;
    double m_designWidth = 0;
};

}  // namespace kit
