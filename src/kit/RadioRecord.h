#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kit {

// One entry of the list a radio group is built from. The label is a text key, or the text to
// show when the key has none; with a length the middle items centre their labels. Fields of the
// owner's own (a stake filter's bounds) ride along in extra.
struct RadioRecord {
    QString label;
    int id = 0;
    std::optional<int> length = std::nullopt;
    QVariantMap extra = {};
};

}  // namespace kit
