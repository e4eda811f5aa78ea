#pragma once

#include <QString>

#include <optional>

namespace domlobby {

// A tournament row's "Status" texts as the server writes them, the colour of each state's
// label, and the "Type" of a sit-and-go tournament.
class TournamentTypes {
public:
    static inline const QString ANNOUNCED = QStringLiteral("Announced");
    static inline const QString REG_OPENED = QStringLiteral("RegistrationOpened");
    static inline const QString REG_FINISHED = QStringLiteral("RegistrationFinished");
    static inline const QString ACTIVE = QStringLiteral("Active");
    static inline const QString FINISHED = QStringLiteral("Finished");
    static inline const QString CANCELED = QStringLiteral("Canceled");
    static inline const QString SITANDGO = QStringLiteral("SitAndGo");

    // The 0xRRGGBB colour of a state text ("Failed" included); nullopt for any other text.
    static std::optional<unsigned> COLORS(const QString& state);
};

}  // namespace domlobby
