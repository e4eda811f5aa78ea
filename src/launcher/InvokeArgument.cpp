/*
 * Turns the text of one invoke into start values by cutting it into pieces and testing each for
 * the known keys, keeping the default where no piece matches.
 */
#include "launcher/InvokeArgument.h"

#include <QStringList>

#include "platform/Trace.h"

namespace launcher {

namespace {

// Expects a piece with at least one "=". "user=ann" gives "ann", "user=a=b" gives "a", and
// "x=user=ann" gives "user", because the cut is at the first "=" and not at the key.
QString valueOf(const QString& piece) {
    const qsizetype first = piece.indexOf(u'=');
    const qsizetype second = piece.indexOf(u'=', first + 1);
    return second < 0 ? piece.mid(first + 1) : piece.mid(first + 1, second - first - 1);
}

}  // namespace

InvokeArgument InvokeArgument::parse(const QString& argument) {
    InvokeArgument values;
    if (argument.size() > maxLength) {
        platform::trace("launcher",
                        QStringLiteral("invoke argument of %1 characters refused").arg(argument.size()));
        return values;
    }
    QString text = argument;
    text.replace(u'/', u'&');
    for (const QString& piece : text.split(u'&')) {
        if (piece.contains(u"user=")) values.userName = valueOf(piece);
        if (piece.contains(u"session=")) values.sessionKey = platform::SecretText(valueOf(piece));
        if (piece.contains(u"defaultGame=")) values.defaultGame = valueOf(piece);
        if (piece.contains(u"realMoney=")) {
            const QString flag = valueOf(piece);
            values.realMoney = flag == u"True" || flag == u"true";
        }
    }
    return values;
}

}  // namespace launcher
