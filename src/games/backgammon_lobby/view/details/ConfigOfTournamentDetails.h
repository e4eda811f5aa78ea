#pragma once

#include <vector>

#include "kit/datagrid/GridConfig.h"

namespace bglobby {

// The tournament-details tab's five lists: the details (one labelled field a row), prizes,
// levels, games and players. Rows answer no click.
class ConfigOfTournamentDetails {
public:
    ConfigOfTournamentDetails() = delete;

    struct Label {
        const char* field;
        const char* key;
    };
    // The details list's rows, in order: the tournament-info field and its label key.
    static const std::vector<Label>& LABELS();

    static kit::GridConfig info();
    static kit::GridConfig prizes();
    static kit::GridConfig levels();
    static kit::GridConfig games();
    static kit::GridConfig players();
};

}  // namespace bglobby
