#pragma once

namespace bg {

// Table kinds of the create-table requests (`TableTypeId`); the module never sends ALL.
class TableTypes {
public:
    static constexpr int ALL = -1;
    static constexpr int SINGLE = 1;
    static constexpr int SERIES = 2;
};

}  // namespace bg
