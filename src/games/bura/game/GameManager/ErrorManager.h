#pragma once

namespace bura {

// Turns a server return code into the module's error notification "bura.serverError".
class ErrorManager {
public:
    static void serverErrors(int code);
};

}  // namespace bura
