/*
 * Keeps three parallel records of the same rows: the rows, their ids, and a hash from id to
 * position. Every change has to touch all three, so that the position stored for an id always
 * finds its row.
 */
#include "games/bura/game/model/LobbyRowList.h"

#include "platform/Trace.h"

namespace bura {

std::optional<QString> LobbyRowList::idOf(const link::Json& row) const {
    if (!row.is_object()) return std::nullopt;
    std::optional<QString> id = m_keyOf(row);
    if (id && id->isEmpty()) return std::nullopt;
    return id;
}

void LobbyRowList::put(const link::Json& row) {
    const std::optional<QString> id = idOf(row);
    if (!id) {
        platform::trace("bura", QStringLiteral("%1 row without an id left out").arg(QLatin1String(m_what)));
        return;
    }
    if (const auto it = m_index.constFind(*id); it != m_index.cend()) {
        m_rows[it.value()] = row;
        return;
    }
    m_index.insert(*id, m_rows.size());
    m_rows.push_back(row);
    m_keys.push_back(*id);
}

void LobbyRowList::remove(const QString& id) {
    const auto it = m_index.constFind(id);
    if (it == m_index.cend()) return;
    // Copied out first, because removing the hash entry invalidates the iterator.
    const std::size_t at = it.value();
    m_index.remove(id);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at));
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(at));
    // Rows behind the gap moved down one place: with a, b, c held, removing b changes c's stored
    // position from 2 to 1.
    for (std::size_t i = at; i < m_keys.size(); ++i) m_index[m_keys[i]] = i;
}

void LobbyRowList::clear() {
    m_rows.clear();
    m_keys.clear();
    m_index.clear();
}

}  // namespace bura
