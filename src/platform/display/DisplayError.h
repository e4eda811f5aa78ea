#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown by the display tree on a misuse that the caller can catch and report (a child index out
// of range, removing an object that is not a child, adding an object into itself). The tree is
// left as it was.
class DisplayError : public std::runtime_error {
public:
    explicit DisplayError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
