#pragma once

#include <QMap>
#include <QString>

namespace launcher {

// The start values handed to a module: a flat map of texts. It holds the session key, so it is
// never traced.
using Flashvars = QMap<QString, QString>;

}  // namespace launcher
