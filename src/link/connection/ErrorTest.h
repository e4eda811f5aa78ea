#pragma once

namespace link {

// The card game's test of a server return code.
class ErrorTest {
public:
    static constexpr bool NoError(int returnCode) { return returnCode == 0; }
};

}  // namespace link
