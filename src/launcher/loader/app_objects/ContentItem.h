#pragma once

#include <QString>

namespace launcher {

// One file of an entry's content: where the server keeps it and where the cache keeps it.
// For an entry read from the local document both addresses are the cache path, so nothing is
// fetched; repairAddress is the server address saved beside the cache path, from which a
// missing or broken cache file is fetched again.
struct ContentItem {
    QString name;  // image name, language code or content key; empty for the icon
    QString serverAddress;
    QString cachePath;  // absolute; empty when the entry names no such file
    QString repairAddress;

    bool needsDownload() const { return !cachePath.isEmpty() && serverAddress != cachePath; }
};

}  // namespace launcher
