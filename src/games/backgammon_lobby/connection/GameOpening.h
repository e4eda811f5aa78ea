#pragma once

#include <QString>

#include <optional>

namespace bglobby {

// Hands a launch link to the launcher as "openGame"; a refused link (see LaunchLink) shows
// "words.unknownError" instead and opens nothing.
class GameOpening {
public:
    GameOpening() = delete;
    static bool open(const std::optional<QString>& link, const QString& what);
};

}  // namespace bglobby
