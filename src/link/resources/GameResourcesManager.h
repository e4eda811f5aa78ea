#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "link/resources/LocaleTextStore.h"
#include "link/resources/ResourceObject.h"
#include "link/utils/ModuleId.h"

namespace platform {
class TextField;
}

namespace link {

// The text store of the backgammon game and lobby and the domino game and lobby: texts of every
// language, and registered labels that it keeps in the current language's font (bold, at the
// registered size minus 1) and text. Dispatches COMPLETE after a load and CHANGE when the
// language is set or a label is re-registered; after applying a label it dispatches "change" on
// the label. A key without a text leaves the label's text as it was.
class GameResourcesManager : public LocaleTextStore {
public:
    // The module's store, made with its settings on first use; lives as long as the process.
    static GameResourcesManager& instance(ModuleId module);

    explicit GameResourcesManager(ResourceSettings settings);
    ~GameResourcesManager() override;
    GameResourcesManager(const GameResourcesManager&) = delete;
    GameResourcesManager& operator=(const GameResourcesManager&) = delete;

    // Sets the current language, applies every label in registration order, then dispatches CHANGE.
    void setLocale(const QString& locale);

    // Registers the label (replacing its record in place when it has one) and applies it at once
    // and alone; no CHANGE on the store. A fractional size loses its fraction.
    void registerObject(platform::TextField* obj, double fontSize = 12, const QString& property = QString(),
                        const QString& resource = QString(), const QString& key = QString());
    // Moves the label's record to the end with the new values, then applies every label and
    // dispatches CHANGE.
    void reRegisterObject(platform::TextField* obj, double fontSize, const QString& property,
                          const QString& resource, const QString& key);
    // The label keeps its text and format.
    void unregisterObject(platform::TextField* obj);
    bool isRegistered(const platform::TextField* obj) const;
    int registeredCount() const;

    // The family given to the label applied last ("" before the first).
    const QString& fontName() const { return m_fontName; }
    // The three font families (English, Georgian, Russian).
    QString engFont() const { return settings().fonts.english.family; }
    QString geoFont() const { return settings().fonts.georgian.family; }
    QString ruFont() const { return settings().fonts.russian.family; }
    const EmbeddedFont& _font() const { return settings().fonts.english; }
    const EmbeddedFont& _geofont() const { return settings().fonts.georgian; }
    const EmbeddedFont& _rufont() const { return settings().fonts.russian; }

protected:
    void applyAll() override;

private:
    void apply(const ResourceObject& record);
    std::vector<std::unique_ptr<ResourceObject>>::iterator findRecord(const platform::TextField* obj);
    static std::unique_ptr<ResourceObject> makeRecord(platform::TextField* obj, double fontSize,
                                                      const QString& property, const QString& resource,
                                                      const QString& key);

    std::vector<std::unique_ptr<ResourceObject>> m_records;
    QString m_fontName;
};

}  // namespace link
