#pragma once

#include <QRgb>
#include <QString>

#include "games/bura/tournamentview/DetailRow.h"

namespace link {
class ResourcesManager;
}

namespace bura::tournament {

// A tournament player: name, status, rating and the amount won. The status follows the language.
class UsersGridItem : public DetailRow {
public:
    static constexpr double kMaxHeight = 80;
    static constexpr int kStatusSize = 44;

    struct Status {
        QString key;
        QRgb colour = 0xFFFFFF;
    };

    UsersGridItem(link::ResourcesManager& store, const link::Json& record);
    ~UsersGridItem() override;

    void bindData() override;
    void dispose() override;

    // The status text of a player's Status and, for Status 1, State; an empty key for others.
    static Status statusOf(int status, int state);

private:
    link::ResourcesManager& m_store;
};

}  // namespace bura::tournament
