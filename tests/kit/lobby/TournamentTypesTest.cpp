/*
 * Checks the lookup from a tournament's state text to its colour, and the rule for which states
 * count as open. Both are plain static functions, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include "kit/lobby/TournamentTypes.h"

namespace {

using kit::TournamentTypes;

TEST(KitTournamentTypesTest, ColoursAreKeyedByStateText) {
    struct Case {
        const char* state;
        std::optional<unsigned> colour;
    };
    const Case cases[] = {
        {"Announced", 0x00B9FEu}, {"RegistrationOpened", 0x0000FFu}, {"RegistrationFinished", 0xFFFF00u},
        {"Active", 0x9ED300u},    {"Finished", 0xFF6600u},           {"Canceled", 0xFF0000u},
        {"Failed", 0xFF0000u},    {"SitAndGo", std::nullopt},        {"active", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TournamentTypes::COLORS(QString::fromLatin1(c.state)), c.colour) << c.state;
}

TEST(KitTournamentTypesTest, OnlyAnnouncedAndOpenCountAsOpen) {
    EXPECT_TRUE(TournamentTypes::isOpen(TournamentTypes::ANNOUNCED));
    EXPECT_TRUE(TournamentTypes::isOpen(TournamentTypes::REG_OPENED));
    // A null state counts as closed too.
    for (const QString& state : {TournamentTypes::REG_FINISHED, TournamentTypes::ACTIVE, TournamentTypes::FINISHED,
                                 TournamentTypes::CANCELED, QString()})
        EXPECT_FALSE(TournamentTypes::isOpen(state)) << state.toStdString();
}

}  // namespace
