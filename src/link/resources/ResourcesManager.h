#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "link/resources/LocaleTextStore.h"
#include "link/resources/cardgame/ResourceObject.h"

namespace platform {
class TextField;
}

namespace link {

// The card game's text store. Unlike the other modules' store, its labels keep their registered
// size and are not made bold; a value can be composed into a label's text; a callback runs after
// each new text; and neither a language change nor a registration dispatches any event (COMPLETE
// after a load is the only one).
class ResourcesManager : public LocaleTextStore {
public:
    using CallBack = std::function<void()>;

    // The card game's store, made on first use.
    static ResourcesManager& instance();

    explicit ResourcesManager(ResourceSettings settings = ResourceSettings::forModule(ModuleId::Bura));
    ~ResourcesManager() override;
    ResourcesManager(const ResourcesManager&) = delete;
    ResourcesManager& operator=(const ResourcesManager&) = delete;

    // Sets the current language and applies every label in registration order; no event.
    void setLocale(const QString& locale);

    // Drops every record of the label; then, when key is non-empty, registers it anew and applies it.
    void reRegisterObject(platform::TextField* obj, int size, const QString& property,
                          const QString& resource, const QString& key, CallBack callBack = {});
    // As reRegisterObject, composing value into the text at each "|" (or beside it).
    void reRegisterObjectWithValue(platform::TextField* obj, int size, const QString& property,
                                   const QString& resource, const QString& key, const QString& value,
                                   bool isfront = false, CallBack callBack = {});
    // Appends a record without dropping older ones of the same label, and applies it.
    void registerObject(platform::TextField* obj, int size, const QString& property, const QString& resource,
                        const QString& key, CallBack callBack = {});
    // Drops every record of the label; it keeps its text.
    void unregisterObject(platform::TextField* obj);
    // Empties the record list and the texts.
    void unregisterObjects();
    int recordCount(const platform::TextField* obj) const;

    // The text of the bundle "resources" in the current language; nullopt when there is none.
    std::optional<QString> getTextByKey(const QString& key) const;

    // Puts value into text: at every separator when there is one; otherwise beside the text,
    // after it, or in Georgian before it unless showFront.
    static QString composeText(const QString& text, const QString& spliter, const QString& value,
                               bool showFront, const QString& locale);

protected:
    void applyAll() override;

private:
    void apply(const cardgame::ResourceObject& record);
    void add(std::unique_ptr<cardgame::ResourceObject> record);
    // Removes the records of dropped and destroyed labels and indexes the rest again.
    void compact();

    std::vector<std::unique_ptr<cardgame::ResourceObject>> m_records;  // in registration order
    // The records by their label's address, so that dropping a label's records does not walk
    // every record: lists register a few labels per row, over thousands of rows. A dropped
    // record stays in m_records, its label let go, until the next compaction.
    std::unordered_multimap<const platform::TextField*, cardgame::ResourceObject*> m_byLabel;
    std::size_t m_dropped = 0;
    bool m_applying = false;
};

}  // namespace link
