#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace platform {

class MovieClip;
struct ArtNode;

// Editor-made artwork by symbol name: each symbol is assets/art/<symbol>.svg, compiled in as the
// Qt resource ":/art/<symbol>.svg" (target platform_art). create() builds a fresh instance every
// time; the parsed symbol is kept and shared. Named elements become named children (text elements
// become text fields), and parts named frame1, frame2, ... become clip frames; see
// assets/art/README.md. A missing symbol is drawn as a placeholder and traced once, never an error.
class ArtLibrary {
public:
    static ArtLibrary& instance();

    // Never null: a magenta box with a cross (100 x 100) named after the symbol when it is missing.
    std::shared_ptr<MovieClip> create(const QString& symbol);
    bool has(const QString& symbol);
    // Adds or replaces a symbol from SVG text (tests, art that is not compiled in).
    void addSymbol(const QString& symbol, const QByteArray& svg);
    // The symbols compiled in.
    QStringList symbols() const;

private:
    ArtLibrary() = default;
    std::shared_ptr<const ArtNode> load(const QString& symbol);

    std::map<QString, std::shared_ptr<const ArtNode>> m_symbols;
    QSet<QString> m_reported;
};

inline ArtLibrary& art() {
    return ArtLibrary::instance();
}

}  // namespace platform
