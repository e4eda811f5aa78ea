/*
 * Formats money with two decimals, either from a number or inside a longer text.
 */
#include "games/backgammon_lobby/model/Amounts.h"

#include <QRegularExpression>

#include <cmath>

namespace bglobby {

QString Amounts::text(double amount) {
    // NaN and infinity are written as "0.00".
    return QString::number(std::isfinite(amount) ? amount : 0.0, 'f', 2);
}

QString Amounts::rewrite(const QString& text) {
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    QString out;
    qsizetype done = 0;
    // In "5,00 (10) GEL" the matches are "5,00" and "10"; the text between them is copied through,
    // and next() moves the loop on.
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(done, match.capturedStart() - done);
        bool ok = false;
        const double value = match.captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // A number too large for a double is kept as written.
        out += ok ? Amounts::text(value) : match.captured();
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

}  // namespace bglobby
