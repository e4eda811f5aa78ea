/*
 * Holds the column layout that the header and the rows each apply to their own art's width. Both
 * walk their table from the left and add up percentages, so the two tables must agree in order and
 * width for captions to stand over their cells. The index of an entry in CELL_DATA is also the
 * index of its record in GridCell.
 */
#pragma once

#include <array>

namespace bg {

// The wait list's columns, left to right: their names, widths in percent of the row and header
// caption keys. The widths leave the last 2 % of the row empty.
class GridConfig {
public:
    // Chooses the class that draws a cell; makeSkin() in GridCell.cpp maps each value to one.
    enum class Skin { User, Label, Terms, Visible, Yes, No };
    struct Headline {
        const char* name;
        double percentage;
        const char* caption;
    };
    struct Cell {
        const char* name;
        Skin skin;
        double percentage;
    };
    // Score starts at 20 + 18 = 38 %, so at 190 in a header 500 wide, and takes 50. An empty
    // caption still takes up its width.
    static constexpr std::array<Headline, 8> HEADLINE_DATA = {{{"User", 20, "words.player"},
                                                               {"Stake", 18, "words.stakeLimit"},
                                                               {"Score", 10, "words.score"},
                                                               {"TimeType", 13, "words.time"},
                                                               {"Rules", 12, "words.terms"},
                                                               {"IsView", 5, ""},
                                                               {"Yes", 10, "words.accept"},
                                                               {"No", 10, "words.decline"}}};
    static constexpr std::array<Cell, 8> CELL_DATA = {{{"User", Skin::User, 20},
                                                       {"Stake", Skin::Label, 18},
                                                       {"Score", Skin::Label, 10},
                                                       {"TimeType", Skin::Label, 13},
                                                       {"Rules", Skin::Terms, 12},
                                                       {"IsView", Skin::Visible, 5},
                                                       {"Yes", Skin::Yes, 10},
                                                       {"No", Skin::No, 10}}};
};

}  // namespace bg
