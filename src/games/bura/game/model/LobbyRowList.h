#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "link/codec/Json.h"

namespace bura {

// One lobby grid's rows as the server listed them, each known by its id (the key reader's
// answer): a row whose id is already held replaces the held row in its place, so that a table
// or tournament listed again never shows twice. A row without a readable id is traced and left
// out.
class LobbyRowList {
public:
    using KeyOf = std::function<std::optional<int>(const link::Json& row)>;

    LobbyRowList(KeyOf keyOf, const char* what) : m_keyOf(std::move(keyOf)), m_what(what) {}

    // Puts the row in: in the place of the held row with its id, else at the end.
    void put(const link::Json& row);
    // Every row with the id leaves.
    void remove(int id);
    bool holds(int id) const;
    std::optional<int> idOf(const link::Json& row) const;
    void clear() { m_rows.clear(); }

    const std::vector<link::Json>& rows() const { return m_rows; }

private:
    KeyOf m_keyOf;
    const char* m_what;
    std::vector<link::Json> m_rows;
};

}  // namespace bura
