#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

struct ArtNode;

// Splits a symbol's SVG into an ArtNode tree (the conventions are in assets/art/README.md):
// every element with an id outside <defs> becomes a named part; a named <text> becomes a text
// field; parts named "frame1", "frame2", ... become the frames of their parent clip; what is left
// of an element after its named parts are cut out is that element's own drawing.
class SvgSymbolParser {
public:
    // nullptr (and a trace line) when the document is not a readable SVG.
    static std::shared_ptr<const ArtNode> parse(const QByteArray& svg, const QString& symbol);
};

}  // namespace platform
