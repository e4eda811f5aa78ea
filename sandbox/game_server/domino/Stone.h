#pragma once

#include <QString>

namespace sandbox::domino {

// One stone of the double-six set: the pips of side A and side B (0 to 6).
struct Stone {
    int a = 0;
    int b = 0;

    bool isDouble() const { return a == b; }
    int pips() const { return a + b; }
    bool has(int pip) const { return a == pip || b == pip; }
    // The same stone, whichever way round.
    bool sameAs(const Stone& other) const {
        return (a == other.a && b == other.b) || (a == other.b && b == other.a);
    }
    bool operator==(const Stone&) const = default;
    // "A/B", the pip key both ends use.
    QString key() const { return QStringLiteral("%1/%2").arg(a).arg(b); }
    static bool valid(int pip) { return pip >= 0 && pip <= 6; }
};

}  // namespace sandbox::domino
