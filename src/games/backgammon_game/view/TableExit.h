#pragma once

namespace bg {

// Leaving the table: the host page closes its window when there is one; otherwise the module
// raises "backToLobby" and the launcher shows the lobby of the app entry again.
class TableExit {
public:
    TableExit() = delete;
    static void leave();
};

}  // namespace bg
