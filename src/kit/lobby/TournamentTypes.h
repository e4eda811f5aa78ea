#pragma once

#include <QString>

#include <optional>

namespace kit {

// A tournament's state texts as the lobby servers write them, the colour of each state's label,
// and the type text of a sit-and-go tournament.
class TournamentTypes {
public:
    static inline const QString ANNOUNCED = QStringLiteral("Announced");
    static inline const QString REG_OPENED = QStringLiteral("RegistrationOpened");
    static inline const QString REG_FINISHED = QStringLiteral("RegistrationFinished");
    static inline const QString ACTIVE = QStringLiteral("Active");
    static inline const QString FINISHED = QStringLiteral("Finished");
    static inline const QString CANCELED = QStringLiteral("Canceled");
    static inline const QString FAILED = QStringLiteral("Failed");
    static inline const QString SITANDGO = QStringLiteral("SitAndGo");

    // The 0xRRGGBB colour of a state text; nullopt for any other text.
    static std::optional<unsigned> COLORS(const QString& state);
    // Announced or open for registration.
    static bool isOpen(const QString& state) { return state == ANNOUNCED || state == REG_OPENED; }
};

}  // namespace kit
