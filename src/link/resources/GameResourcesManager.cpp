/*
 * Keeps registered labels in step with the current language by setting their font, size and text
 * from the module's settings and loaded texts. Registering, changing the language and finishing a
 * load all end in the same apply step, for one label or for the whole list. The list owns its
 * records but not the labels, and its order is the order of application.
 */
#include "link/resources/GameResourcesManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/display/TextField.h"

namespace link {

namespace {

// Cuts a size to a whole number toward zero, so 12.7 gives 12. NaN and infinities become 0, and
// the clamp comes before the cast because converting an out-of-range double to int is undefined.
int wholeSize(double size) {
    if (!std::isfinite(size)) return 0;
    const double clamped =
        std::clamp(size, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(std::trunc(clamped));
}

}  // namespace

GameResourcesManager& GameResourcesManager::instance(ModuleId module) {
    static std::array<std::unique_ptr<GameResourcesManager>, kModuleCount> stores;
    auto& store = stores[static_cast<size_t>(moduleIndex(module))];
    if (!store) store = std::make_unique<GameResourcesManager>(ResourceSettings::forModule(module));
    return *store;
}

GameResourcesManager::GameResourcesManager(ResourceSettings settings)
    : LocaleTextStore(std::move(settings)) {}

GameResourcesManager::~GameResourcesManager() = default;

void GameResourcesManager::setLocale(const QString& locale) {
    // The language has to be set before the labels are applied, since apply reads it for both the
    // font and the text.
    setCurrentLocale(locale);
    applyAll();
    dispatchEvent(CHANGE);
}

std::unique_ptr<ResourceObject> GameResourcesManager::makeRecord(platform::TextField* obj, double fontSize,
                                                                 const QString& property,
                                                                 const QString& resource,
                                                                 const QString& key) {
    auto record = std::make_unique<ResourceObject>(obj, property, resource, key);
    record->setFontSize(wholeSize(fontSize));
    return record;
}

std::vector<std::unique_ptr<ResourceObject>>::iterator GameResourcesManager::findRecord(
    const platform::TextField* obj) {
    return std::find_if(m_records.begin(), m_records.end(),
                        [obj](const std::unique_ptr<ResourceObject>& record) { return record->isFor(obj); });
}

void GameResourcesManager::registerObject(platform::TextField* obj, double fontSize, const QString& property,
                                          const QString& resource, const QString& key) {
    if (!obj) return;
    auto record = makeRecord(obj, fontSize, property, resource, key);
    // This reference stays valid after the move below, because moving the unique_ptr hands over
    // ownership without relocating the record.
    const ResourceObject& applied = *record;
    const auto it = findRecord(obj);
    if (it != m_records.end())
        *it = std::move(record);
    else
        m_records.push_back(std::move(record));
    apply(applied);
}

void GameResourcesManager::reRegisterObject(platform::TextField* obj, double fontSize,
                                            const QString& property, const QString& resource,
                                            const QString& key) {
    if (!obj) return;
    // Removing the old record first keeps one record per label and lets the new one go to the end
    // of the list.
    unregisterObject(obj);
    m_records.push_back(makeRecord(obj, fontSize, property, resource, key));
    applyAll();
    dispatchEvent(CHANGE);
}

void GameResourcesManager::unregisterObject(platform::TextField* obj) {
    const auto it = findRecord(obj);
    if (it != m_records.end()) m_records.erase(it);
}

bool GameResourcesManager::isRegistered(const platform::TextField* obj) const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [obj](const std::unique_ptr<ResourceObject>& record) { return record->isFor(obj); });
}

int GameResourcesManager::registeredCount() const {
    // Records of destroyed labels stay in the list until the next applyAll, so only those with a
    // live label are counted.
    return static_cast<int>(
        std::count_if(m_records.begin(), m_records.end(),
                      [](const std::unique_ptr<ResourceObject>& r) { return r->object(); }));
}

void GameResourcesManager::applyAll() {
    applyLiveRecords(m_records, [this](const ResourceObject& record) { apply(record); });
}

void GameResourcesManager::apply(const ResourceObject& record) {
    platform::TextField* label = record.object();
    if (!label) return;
    const std::optional<QString> language = hasLocale() ? std::optional<QString>(locale()) : std::nullopt;
    const EmbeddedFont& font = settings().fonts.forLanguage(language);
    m_fontName = font.family;

    // Starting from the label's own format keeps the attributes that aren't set here.
    platform::TextFormat format = label->defaultTextFormat();
    format.font = font.family;
    // A label registered at 12.7 is stored as 12 and shown at 11.
    format.size = record.fontSize() - 1;
    format.bold = true;
    label->setDefaultTextFormat(format);
    label->setEmbedFonts(true);

    // getString answers "" both for a missing key and for an empty text, so either one leaves the
    // label's text alone.
    const QString text = getString(record.resource(), record.key());
    if (!text.isEmpty()) label->setText(text);
    // Comes last because a listener may unregister this label and so destroy the record, which
    // isn't read after this point.
    label->dispatchEvent(CHANGE);
}

}  // namespace link
