#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "link/codec/Json.h"

namespace bura {

// One lobby grid's rows as the server listed them, each known by the text of its id (the key
// reader's answer): a row whose id is already held replaces the held row in its place, so that a
// table or tournament listed again never shows twice. A row without a readable id is traced and
// left out. Rows are found by id without a walk over the list.
class LobbyRowList {
public:
    using KeyOf = std::function<std::optional<QString>(const link::Json& row)>;

    LobbyRowList(KeyOf keyOf, const char* what) : m_keyOf(std::move(keyOf)), m_what(what) {}

    // Puts the row in: in the place of the held row with its id, else at the end.
    void put(const link::Json& row);
    // The row with the id leaves.
    void remove(const QString& id);
    bool holds(const QString& id) const { return m_index.contains(id); }
    std::optional<QString> idOf(const link::Json& row) const;
    void clear();

    const std::vector<link::Json>& rows() const { return m_rows; }

private:
    KeyOf m_keyOf;
    const char* m_what;
    std::vector<link::Json> m_rows;
    // Each row's id, in the rows' order, and each id's place.
    std::vector<QString> m_keys;
    QHash<QString, std::size_t> m_index;
};

}  // namespace bura
