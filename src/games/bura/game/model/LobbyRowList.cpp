#include "games/bura/game/model/LobbyRowList.h"

#include <algorithm>

#include "platform/Trace.h"

namespace bura {

std::optional<int> LobbyRowList::idOf(const link::Json& row) const {
    return row.is_object() ? m_keyOf(row) : std::nullopt;
}

void LobbyRowList::put(const link::Json& row) {
    const std::optional<int> id = idOf(row);
    if (!id) {
        platform::trace("bura", QStringLiteral("%1 row without an id left out").arg(QLatin1String(m_what)));
        return;
    }
    for (link::Json& held : m_rows) {
        if (idOf(held) == id) {
            held = row;
            return;
        }
    }
    m_rows.push_back(row);
}

void LobbyRowList::remove(int id) {
    std::erase_if(m_rows, [&](const link::Json& held) { return idOf(held) == id; });
}

bool LobbyRowList::holds(int id) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const link::Json& held) { return idOf(held) == id; });
}

}  // namespace bura
