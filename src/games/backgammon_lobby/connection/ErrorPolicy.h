#pragma once

namespace bglobby {

// How a refused reply shows itself, the same for every lobby session: 32 at once for 3000 ms;
// a refused login (6, 15, 8) 500 ms later, left standing; any other code from 500 ms to 3000 ms
// after the reply. Nothing is repeated and the session state stays as it was. A timed close
// closes only the popup its reply opened, and every pending show or close ends with the lobby
// (cancelAll).
class ErrorPolicy {
public:
    static constexpr int SHOW_DELAY_MS = 500;
    static constexpr int CLOSE_DELAY_MS = 3000;

    ErrorPolicy() = delete;
    static void apply(int returnCode);
    static void cancelAll();
};

}  // namespace bglobby
