#pragma once

namespace bglobby {

// Kinds of table: -1 is the table-list filter's "any"; 1 and 2 go into the create-table request.
class TableTypes {
public:
    static constexpr int ALL = -1;
    static constexpr int SINGLE = 1;
    static constexpr int SERIES = 2;
};

}  // namespace bglobby
