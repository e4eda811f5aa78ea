#pragma once

#include <QString>

#include <optional>

namespace bglobby {

// A tournament's "State" texts, as the server writes them, and the colour of each state's label.
class TournamentTypes {
public:
    static inline const QString ANNOUNCED = QStringLiteral("Announced");
    static inline const QString REG_OPENED = QStringLiteral("RegistrationOpened");
    static inline const QString REG_FINISHED = QStringLiteral("RegistrationFinished");
    static inline const QString ACTIVE = QStringLiteral("Active");
    static inline const QString FINISHED = QStringLiteral("Finished");
    static inline const QString CANCELED = QStringLiteral("Canceled");
    static inline const QString FAILED = QStringLiteral("Failed");

    // The 0xRRGGBB colour of a state text; nullopt for any other text.
    static std::optional<unsigned> COLORS(const QString& state);
};

}  // namespace bglobby
