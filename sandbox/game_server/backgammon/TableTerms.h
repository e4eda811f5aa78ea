#pragma once

#include <QString>
#include <QStringList>

namespace sandbox::backgammon {

// The doubling terms of a table, from its terms text: each chosen term as its letter followed
// by "|" ("D" doubling, "B" beaver, "J" Jacoby, "C" Crawford). Unknown letters are ignored.
struct TableTerms {
    bool doubling = false;
    bool beaver = false;
    bool jacoby = false;
    bool crawford = false;

    static TableTerms parse(const QString& text) {
        TableTerms terms;
        for (const QString& letter : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QString term = letter.trimmed();
            if (term == QLatin1String("D")) terms.doubling = true;
            if (term == QLatin1String("B")) terms.beaver = true;
            if (term == QLatin1String("J")) terms.jacoby = true;
            if (term == QLatin1String("C")) terms.crawford = true;
        }
        // A beaver is an answer to a double: without doubling it means nothing.
        if (!terms.doubling) terms.beaver = false;
        return terms;
    }
};

}  // namespace sandbox::backgammon
