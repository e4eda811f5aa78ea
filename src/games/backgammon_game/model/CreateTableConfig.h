#pragma once

#include <QString>

#include <array>

namespace bg {

// The rows of the table owner's information block in the create-table popup opened for an
// existing table: the field of the owner's record and the text key of its caption.
class CreateTableConfig {
public:
    struct Label {
        const char* varName;
        const char* label;
    };
    static constexpr std::array<Label, 3> LABELS = {{
        {"UserName", "words.user"},
        {"Rank", "words.rank"},
        {"State", "words.state"},
    }};
};

}  // namespace bg
