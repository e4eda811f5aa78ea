/*
 * Turns the callbacks of a StreamReader into text lines and saved tables, so a test can compare a
 * whole sequence at once. Responses and events add a line and a table, init and ping only a line,
 * so indexes in the two lists need not match.
 */
#pragma once

#include <QStringList>

#include <vector>

#include "link/realtime/StreamReader.h"

// Records what a StreamReader hands on, in order, as one line per unit plus the tables.
struct ReaderRecorder {
    QStringList log;
    std::vector<link::ParamTable> tables;

    // The lambdas capture this, so the recorder must stay in place and outlive their use.
    link::StreamReader::Callbacks callbacks() {
        return {
            [this] { log << QStringLiteral("init"); },
            [this](int op, int rc, const link::ParamTable& data, const QString& debugText) {
                log << QStringLiteral("response %1 rc %2 debug '%3' pairs %4")
                           .arg(op)
                           .arg(rc)
                           .arg(debugText)
                           .arg(data.size());
                tables.push_back(data);
            },
            [this](int code, const link::ParamTable& data) {
                log << QStringLiteral("event %1 pairs %2").arg(code).arg(data.size());
                tables.push_back(data);
            },
            [this](qint32 serverTime, qint32 clientTime) {
                log << QStringLiteral("ping %1 %2").arg(serverTime).arg(clientTime);
            },
        };
    }
};
