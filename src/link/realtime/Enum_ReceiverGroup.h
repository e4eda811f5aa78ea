#pragma once

namespace link {

// Values of the receiver-group argument of a raised room event.
struct Enum_ReceiverGroup {
    static constexpr int OTHERS = 0;
    static constexpr int ALL = 1;
    static constexpr int MASTERCLIENT = 2;
};

}  // namespace link
