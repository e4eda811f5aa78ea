#pragma once

#include <QHash>
#include <QString>

namespace bgtest {

// The fields of one line of the count table (data/rule_targets.txt): "name=value" words
// separated by spaces.
inline QHash<QString, QString> fieldsOf(const QString& line) {
    QHash<QString, QString> fields;
    for (const QString& field : line.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = field.indexOf('=');
        fields.insert(field.left(eq), field.mid(eq + 1));
    }
    return fields;
}

}  // namespace bgtest
