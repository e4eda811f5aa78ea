#pragma once

#include <QString>

namespace sandbox::kit {
class ClientConnection;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::bura {

// One of a card table's two seats: a person of the users file (with a link while connected) or
// a sandbox player, whom the table plays itself.
struct TableSeat {
    QString name;
    const kit::SandboxUser* user = nullptr;  // none for a sandbox player
    kit::ClientConnection* link = nullptr;
    bool sandbox = false;

    bool taken() const { return sandbox || user; }
};

}  // namespace sandbox::bura
