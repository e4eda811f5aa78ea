#pragma once

namespace bglobby {

// Variants: -1 is the table-list filter's "any"; 1 to 3 go into the create-table request.
class GameTypes {
public:
    static constexpr int ALL = -1;
    static constexpr int GEORGIAN = 1;
    static constexpr int INTERNATIONAL = 2;
    static constexpr int LONG = 3;
};

}  // namespace bglobby
