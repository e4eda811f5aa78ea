/*
 * Keeps registered labels in step with the current language. A registration passes through add(),
 * which stores the record, indexes it by label address and applies it; a language change passes
 * through applyAll(), which applies the live records again. m_records owns the records and
 * m_byLabel only points at them, so a record must not be freed while the index still holds it.
 * Unregistering a label therefore just lets go of it and counts the record, and compact() frees
 * such records later in one pass.
 */
#include "link/resources/ResourcesManager.h"

#include <algorithm>

#include "platform/Trace.h"
#include "platform/display/TextField.h"

namespace link {

namespace {
const QString kBundle = QStringLiteral("resources");
const QString kSpliter = QStringLiteral("|");
}  // namespace

ResourcesManager& ResourcesManager::instance() {
    static ResourcesManager store;
    return store;
}

ResourcesManager::ResourcesManager(ResourceSettings settings) : LocaleTextStore(std::move(settings)) {}

ResourcesManager::~ResourcesManager() = default;

void ResourcesManager::setLocale(const QString& locale) {
    // apply() reads the current locale for the font and for the place of a composed value, so it
    // is set before the labels are walked.
    setCurrentLocale(locale);
    applyAll();
}

namespace {
// Dropped records are removed once they are this many and at least half of all records.
constexpr std::size_t kCompactAt = 64;
}  // namespace

void ResourcesManager::add(std::unique_ptr<cardgame::ResourceObject> record) {
    // The reference outlives the move below, because moving the unique_ptr does not move the
    // record itself.
    const cardgame::ResourceObject& applied = *record;
    m_byLabel.emplace(record->object(), record.get());
    m_records.push_back(std::move(record));
    apply(applied);
}

void ResourcesManager::compact() {
    // Erasing keeps the remaining records in their order, which is the order of registration.
    std::erase_if(m_records, [](const std::unique_ptr<cardgame::ResourceObject>& r) { return !r->object(); });
    // Built anew because entries of destroyed labels would otherwise point at the records just
    // freed.
    m_byLabel.clear();
    for (const auto& record : m_records) m_byLabel.emplace(record->object(), record.get());
    m_dropped = 0;
}

void ResourcesManager::reRegisterObject(platform::TextField* obj, int size, const QString& property,
                                        const QString& resource, const QString& key, CallBack callBack) {
    // Runs before the key is checked, so calling this with an empty key only unregisters the
    // label.
    unregisterObject(obj);
    if (!obj || key.isEmpty()) return;
    add(std::make_unique<cardgame::ResourceObject>(obj, size, property, resource, key, QString(), QString(),
                                                   std::move(callBack)));
}

void ResourcesManager::reRegisterObjectWithValue(platform::TextField* obj, int size, const QString& property,
                                                 const QString& resource, const QString& key,
                                                 const QString& value, bool isfront, CallBack callBack) {
    unregisterObject(obj);
    if (!obj || key.isEmpty()) return;
    // The stored separator makes apply() compose even when value is empty: "a|b" is then shown as
    // "ab".
    add(std::make_unique<cardgame::ResourceObject>(obj, size, property, resource, key, kSpliter, value,
                                                   std::move(callBack), isfront));
}

void ResourcesManager::registerObject(platform::TextField* obj, int size, const QString& property,
                                      const QString& resource, const QString& key, CallBack callBack) {
    if (!obj) return;
    add(std::make_unique<cardgame::ResourceObject>(obj, size, property, resource, key, QString(), QString(),
                                                   std::move(callBack)));
}

void ResourcesManager::unregisterObject(platform::TextField* obj) {
    if (!obj) return;
    // Entries under this address that are not for it belong to a destroyed label: gone as well.
    const auto [first, last] = m_byLabel.equal_range(obj);
    for (auto it = first; it != last; ++it) {
        // A record of a destroyed label is not counted in m_dropped; the next compaction finds it
        // by its null label.
        if (!it->second->isFor(obj)) continue;
        it->second->drop();
        ++m_dropped;
    }
    m_byLabel.erase(first, last);
    // Compacting during applyAll() would free records in the middle of its walk, so it is held
    // back then. Otherwise 64 dropped records out of 128 trigger it, while 64 out of 129 do not.
    if (!m_applying && m_dropped >= kCompactAt && m_dropped * 2 >= m_records.size()) compact();
}

void ResourcesManager::unregisterObjects() {
    m_records.clear();
    m_byLabel.clear();
    m_dropped = 0;
    clearTexts();
}

int ResourcesManager::recordCount(const platform::TextField* obj) const {
    const auto [first, last] = m_byLabel.equal_range(obj);
    // A new label can get the address of a destroyed one, so each entry is checked with isFor()
    // before it counts.
    return static_cast<int>(
        std::count_if(first, last, [obj](const auto& entry) { return entry.second->isFor(obj); }));
}

std::optional<QString> ResourcesManager::getTextByKey(const QString& key) const {
    return findString(kBundle, key);
}

QString ResourcesManager::composeText(const QString& text, const QString& spliter, const QString& value,
                                      bool showFront, const QString& locale) {
    // Splitting at an empty separator would cut between characters, so the text is then kept as
    // one piece. With "|" and the value "5", "Win | now" gives "Win 5 now"; "Win" gives "Win 5",
    // or "5 Win" in Georgian without showFront.
    const QStringList pieces = spliter.isEmpty() ? QStringList{text} : text.split(spliter);
    if (pieces.size() > 1) return pieces.join(value);
    if (value.isEmpty()) return text;
    if (locale == kGeorgian && !showFront) return value + QLatin1Char(' ') + text;
    return text + QLatin1Char(' ') + value;
}

void ResourcesManager::applyAll() {
    // Compacted first, so that the walk removes no record the index still holds; records that
    // the labels' callbacks drop meanwhile wait for the next compaction.
    compact();
    m_applying = true;
    applyLiveRecords(m_records, [this](const cardgame::ResourceObject& record) { apply(record); });
    m_applying = false;
}

void ResourcesManager::apply(const cardgame::ResourceObject& record) {
    platform::TextField* label = record.object();
    if (!label) return;
    const std::optional<QString> language = hasLocale() ? std::optional<QString>(locale()) : std::nullopt;
    platform::TextFormat format;
    format.font = settings().fonts.forLanguage(language).family;
    format.size = record.size();
    label->setDefaultTextFormat(format);

    const QString text = getString(record.resource(), record.key());
    // With no text the label has its new format but keeps its old text, and the callback does not
    // run.
    if (text.isEmpty()) return;
    const bool composed = !record.spliter().isEmpty() || !record.value().isEmpty();
    label->setText(
        composed ? composeText(text, record.spliter(), record.value(), record.showFront(), locale()) : text);
    // The callback may drop this record; copy it first.
    const CallBack callBack = record.callBack();
    if (callBack) callBack();
}

}  // namespace link
