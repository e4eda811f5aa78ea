/*
 * Builds display objects from named SVG symbols. A symbol is parsed once into a tree of ArtNodes,
 * which is kept and shared, and each create() call turns that tree into a new set of sprites,
 * clips and text fields. Symbols come from the art resources or from addSymbol(), whose entries
 * are found first. A name that yields no tree gives a drawn placeholder, so create() does not
 * return null.
 */
#include "platform/display/ArtLibrary.h"

#include <QDir>
#include <QFile>

#include "platform/Trace.h"
#include "platform/display/ArtNode.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SvgSymbolParser.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

const QString kPrefix = QStringLiteral(":/art/");

void place(DisplayObject& object, const ArtNode& node) {
    object.setName(node.name);
    object.setMatrix(node.matrix);
    object.setAlpha(node.alpha);
    object.setVisible(node.visible);
}

// Declared ahead because fill() and instantiate() call each other while walking down the tree.
std::shared_ptr<DisplayObject> instantiate(const ArtNode& node, bool isRoot);

void fill(Sprite& sprite, const ArtNode& node) {
    if (node.piece) sprite.setArt(node.piece);
    auto* clip = dynamic_cast<MovieClip*>(&sprite);
    // Runs one step past the last child so that the frames can also come after it. With two
    // children and frameSlot 1 the order is child 0, the frames, child 1; with frameSlot 2 the
    // frames come last. Frames are added only when the sprite is a MovieClip.
    for (size_t i = 0; i <= node.children.size(); ++i) {
        if (i == node.frameSlot && clip)
            for (const auto& frame : node.frames) clip->addFrame(instantiate(*frame, false));
        if (i < node.children.size()) sprite.addChild(instantiate(*node.children[i], false));
    }
}

std::shared_ptr<DisplayObject> instantiate(const ArtNode& node, bool isRoot) {
    if (node.kind == ArtNode::Kind::Text) {
        const auto& t = node.textField;
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(t.format);
        field->setType(t.input ? TextField::Type::Input : TextField::Type::Dynamic);
        field->setMultiline(t.multiline);
        field->setWordWrap(t.wordWrap);
        field->setWidth(t.width);
        field->setHeight(t.height);
        field->setText(t.text);
        place(*field, node);
        if (t.autoWidth) {
            // A format without an alignment counts as left-aligned.
            const TextAlign a = t.format.align.value_or(TextAlign::Left);
            field->setAutoSize(a == TextAlign::Center  ? TextField::AutoSize::Center
                               : a == TextAlign::Right ? TextField::AutoSize::Right
                                                       : TextField::AutoSize::Left);
        }
        return field;
    }
    std::shared_ptr<Sprite> sprite;
    // The root is a MovieClip whatever sprite kind its node has; the static cast in create()
    // relies on this.
    if (isRoot || node.kind == ArtNode::Kind::Clip)
        sprite = std::make_shared<MovieClip>();
    else
        sprite = std::make_shared<Sprite>();
    // The root keeps its default name, matrix, alpha and visibility, leaving its placement to the
    // caller.
    if (!isRoot) place(*sprite, node);
    fill(*sprite, node);
    return sprite;
}

// A filled 100 by 100 square crossed by both diagonals, carrying the symbol as its name.
std::shared_ptr<MovieClip> placeholder(const QString& symbol) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(symbol);
    Graphics& g = clip->graphics();
    g.beginFill(0xFF00FF);
    g.drawRect(0, 0, 100, 100);
    g.endFill();
    g.lineStyle(3, 0x000000);
    g.moveTo(0, 0);
    g.lineTo(100, 100);
    g.moveTo(100, 0);
    g.lineTo(0, 100);
    return clip;
}

// The name becomes part of a resource path, so separators and ".." are refused to keep the look-up
// directly inside the prefix.
bool plausibleName(const QString& symbol) {
    return !symbol.isEmpty() && !symbol.contains(u'/') && !symbol.contains(u'\\') &&
           !symbol.contains(QStringLiteral(".."));
}

}  // namespace

ArtLibrary& ArtLibrary::instance() {
    static ArtLibrary library;
    return library;
}

std::shared_ptr<const ArtNode> ArtLibrary::load(const QString& symbol) {
    if (auto it = m_symbols.find(symbol); it != m_symbols.end()) return it->second;
    std::shared_ptr<const ArtNode> node;
    if (plausibleName(symbol)) {
        QFile file(kPrefix + symbol + QStringLiteral(".svg"));
        if (file.open(QIODevice::ReadOnly)) node = SvgSymbolParser::parse(file.readAll(), symbol);
    }
    // Only successes are kept: a name that failed is tried again on the next call, and can succeed
    // once addSymbol() has supplied it.
    if (node) m_symbols[symbol] = node;
    return node;
}

std::shared_ptr<MovieClip> ArtLibrary::create(const QString& symbol) {
    if (auto node = load(symbol)) return std::static_pointer_cast<MovieClip>(instantiate(*node, true));
    // Each missing name is traced once, however often it is created.
    if (!m_reported.contains(symbol)) {
        m_reported.insert(symbol);
        trace("display", QStringLiteral("missing art symbol \"%1\": drawn as a placeholder").arg(symbol));
    }
    return placeholder(symbol);
}

bool ArtLibrary::has(const QString& symbol) {
    return load(symbol) != nullptr;
}

// Replaces what is kept under the name. If the SVG does not parse, the entry is dropped and the
// next load() falls back to the resource file. Objects created earlier are not rebuilt.
void ArtLibrary::addSymbol(const QString& symbol, const QByteArray& svg) {
    auto node = SvgSymbolParser::parse(svg, symbol);
    if (node)
        m_symbols[symbol] = node;
    else
        m_symbols.erase(symbol);
}

// Lists the resource files only, so symbols given to addSymbol() do not appear unless a file has
// the same name. Cutting four characters turns "hero.svg" into "hero".
QStringList ArtLibrary::symbols() const {
    QStringList out;
    for (const QString& file : QDir(kPrefix).entryList({QStringLiteral("*.svg")}, QDir::Files))
        out << file.chopped(4);
    return out;
}

}  // namespace platform
