/*
 * Turns one SVG document into a tree of nodes by cutting it at the elements that carry an id.
 * parse() loads the XML and gives the root to a Builder, whose collect() copies plain elements
 * into a small SVG of their own and calls named() for the others. named() starts a new piece and
 * may recurse, so a part is complete before its parent is; finish() then sorts out the frames and
 * serialises the piece. A transform chain and the inherited presentation attributes travel down
 * the recursion, because a part that is cut out no longer sits under the groups that gave it both.
 */
#include "platform/display/SvgSymbolParser.h"

#include <QColor>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "platform/Trace.h"
#include "platform/display/ArtNode.h"
#include "platform/display/ArtPiece.h"
#include "platform/display/Fonts.h"

namespace platform {
namespace {

using Attributes = std::map<std::string, std::string>;

// Space between the edge of a text box and its text, on each side, in SVG units.
constexpr double kGutter = 2;

// Only these keys are handed down to parts. Opacity and transform are absent because named()
// stores them on the node, and handing them down would apply them again to each descendant.
const char* const kInherited[] = {"fill",
                                  "fill-opacity",
                                  "fill-rule",
                                  "stroke",
                                  "stroke-width",
                                  "stroke-opacity",
                                  "stroke-linecap",
                                  "stroke-linejoin",
                                  "stroke-miterlimit",
                                  "stroke-dasharray",
                                  "font-family",
                                  "font-size",
                                  "font-weight",
                                  "font-style",
                                  "text-anchor",
                                  "letter-spacing",
                                  "color",
                                  "clip-rule"};

bool isInherited(const std::string& key) {
    for (const char* k : kInherited)
        if (key == k) return true;
    return false;
}

// These are not walked by collect(), so an id inside them makes no part. The root's own defs and
// style reach the pieces through newPiece().
bool isSkipped(const std::string& name) {
    return name == "defs" || name == "style" || name == "title" || name == "desc" || name == "metadata";
}

QString str(const std::string& s) {
    return QString::fromStdString(s);
}

// Presentation attributes an element passes on, from its attributes and its style="...".
Attributes presentationOf(const pugi::xml_node& el) {
    Attributes out;
    for (auto a : el.attributes())
        if (isInherited(a.name())) out[a.name()] = a.value();
    // Read after the attributes so that a style declaration overrides an attribute of the same
    // name, as CSS has it.
    const QString style = QString::fromUtf8(el.attribute("style").value());
    for (const QString& part : style.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0) continue;
        const std::string key = part.left(colon).trimmed().toStdString();
        if (isInherited(key)) out[key] = part.mid(colon + 1).trimmed().toStdString();
    }
    return out;
}

// The inner value wins where both maps hold a key; outer is taken by value, so the caller's map
// stays as it was.
Attributes merged(Attributes outer, const Attributes& inner) {
    for (const auto& [k, v] : inner) outer[k] = v;
    return outer;
}

// Separators and units are simply not matched, and a sign starts a new number: "10-5" gives 10 and
// -5, "14px" gives 14.
std::vector<double> numbersIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"));
    std::vector<double> out;
    for (auto it = number.globalMatch(text); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
    return out;
}

double numberOf(const std::string& text, double fallback) {
    const auto n = numbersIn(str(text));
    return n.empty() ? fallback : n.front();
}

// Returns the identity when there is no transform attribute. Missing arguments take the SVG
// defaults: scale(2) scales both axes by 2, and translate(5) leaves y alone.
QTransform transformOf(const pugi::xml_node& el) {
    static const QRegularExpression item(
        QStringLiteral(R"((matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\))"));
    QTransform m;
    const QString text = QString::fromUtf8(el.attribute("transform").value());
    constexpr double rad = std::numbers::pi / 180.0;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString kind = match.captured(1);
        const auto v = numbersIn(match.captured(2));
        auto at = [&v](size_t i, double d) { return i < v.size() ? v[i] : d; };
        QTransform t;
        // A matrix with fewer than six numbers falls through the other cases and stays the
        // identity.
        if (kind == u"matrix" && v.size() >= 6) {
            t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (kind == u"translate") {
            t = QTransform::fromTranslate(at(0, 0), at(1, 0));
        } else if (kind == u"scale") {
            t = QTransform::fromScale(at(0, 1), at(1, at(0, 1)));
        } else if (kind == u"rotate") {
            // QTransform's own calls act on the point in reverse order: it is moved so the centre
            // lies at the origin, turned, then moved back.
            t.translate(at(1, 0), at(2, 0));
            t.rotate(at(0, 0));
            t.translate(-at(1, 0), -at(2, 0));
        } else if (kind == u"skewX") {
            // QTransform takes its rows as (m11, m12, m21, m22, dx, dy), and x grows with y
            // through m21, hence the third place here and the second for skewY.
            t = QTransform(1, 0, std::tan(at(0, 0) * rad), 1, 0, 0);
        } else if (kind == u"skewY") {
            t = QTransform(1, std::tan(at(0, 0) * rad), 0, 1, 0, 0);
        }
        // Qt multiplies row vectors, so the leftmost factor acts first, while in SVG the last item
        // of the list acts first. With "translate(10) scale(2)" the point x = 5 becomes 10 and
        // then 20; the other order would give 30.
        m = t * m;
    }
    return m;
}

bool hiddenByStyle(const pugi::xml_node& el) {
    // Spaces are removed so that "display: none" and "display:none" both match the search below.
    const QString style = QString::fromUtf8(el.attribute("style").value()).remove(u' ');
    return std::string(el.attribute("display").value()) == "none" ||
           std::string(el.attribute("visibility").value()) == "hidden" || style.contains(u"display:none") ||
           style.contains(u"visibility:hidden");
}

double opacityOf(const pugi::xml_node& el) {
    double alpha = el.attribute("opacity") ? numberOf(el.attribute("opacity").value(), 1) : 1;
    const QString style = QString::fromUtf8(el.attribute("style").value());
    // The name must follow the start or a semicolon, otherwise "fill-opacity:0.5" would be taken
    // for the element's opacity.
    static const QRegularExpression op(QStringLiteral(R"((?:^|;)\s*opacity\s*:\s*([-+.\d]+))"));
    if (auto m = op.match(style); m.hasMatch()) alpha = m.captured(1).toDouble();
    return alpha;
}

// Holds the state of one parse. m_root is only a handle into the document owned by parse(), so a
// Builder must not outlive that call; the symbol name serves the trace lines.
class Builder {
public:
    Builder(const pugi::xml_node& root, QString symbol) : m_root(root), m_symbol(std::move(symbol)) {}

    std::shared_ptr<ArtNode> build() {
        auto node = std::make_shared<ArtNode>();
        node->kind = ArtNode::Kind::Clip;
        // No attributes are passed to the group here, since newPiece() already copies the root's
        // own onto the piece's svg element.
        PieceDoc piece = newPiece({});
        collect(m_root, piece.group, QTransform(), presentationOf(m_root), *node, piece.maxStroke);
        finish(*node, piece);
        return node;
    }

private:
    // One drawing under construction. A pugi node does not own its document, so doc has to live as
    // long as group is used.
    struct PieceDoc {
        std::shared_ptr<pugi::xml_document> doc;
        pugi::xml_node group;
        double maxStroke = 0;
    };

    // Makes a complete SVG with an empty group to fill. It repeats the root's attributes, so each
    // piece keeps the same viewBox, and the root's defs and style, so that references such as
    // url(#id) and class rules still resolve once the part stands alone.
    PieceDoc newPiece(const Attributes& inherited) {
        PieceDoc p;
        p.doc = std::make_shared<pugi::xml_document>();
        pugi::xml_node svg = p.doc->append_child("svg");
        for (auto a : m_root.attributes()) svg.append_attribute(a.name()) = a.value();
        if (!m_root.attribute("xmlns")) svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        for (auto child : m_root.children())
            if (std::string(child.name()) == "defs" || std::string(child.name()) == "style")
                svg.append_copy(child);
        p.group = svg.append_child("g");
        p.group.append_attribute("id") = "__piece";
        for (const auto& [k, v] : inherited) p.group.append_attribute(k.c_str()) = v.c_str();
        return p;
    }

    // Raises the widest stroke seen so far. A stroke without a width counts as 1, the SVG default,
    // and "none" does not count as a stroke.
    static void noteStroke(const pugi::xml_node& el, double& maxStroke) {
        const auto pres = presentationOf(el);
        if (auto it = pres.find("stroke-width"); it != pres.end())
            maxStroke = std::max(maxStroke, numberOf(it->second, 1));
        if (pres.count("stroke") && pres.at("stroke") != "none") maxStroke = std::max(maxStroke, 1.0);
    }

    // Copies src's children into dst, cutting out named elements, which become parts of owner.
    void collect(const pugi::xml_node& src, pugi::xml_node dst, const QTransform& chain,
                 const Attributes& inherited, ArtNode& owner, double& maxStroke) {
        for (auto child : src.children()) {
            if (child.type() != pugi::node_element) {
                // Character data has to come along, or unnamed text elements would lose their
                // words.
                dst.append_copy(child);
                continue;
            }
            const std::string name = child.name();
            if (isSkipped(name)) continue;
            // "__piece" is the id newPiece() gives its own group, so it never names a part.
            if (child.attribute("id") && std::string(child.attribute("id").value()) != "__piece") {
                owner.children.push_back(named(child, chain, inherited));
                continue;
            }
            noteStroke(child, maxStroke);
            pugi::xml_node copy = dst.append_child(name.c_str());
            for (auto a : child.attributes()) copy.append_attribute(a.name()) = a.value();
            // The child's transform goes on the left because it acts on a point before those of
            // its ancestors. The copied elements keep their transform attributes; the chain serves
            // only the parts cut out below them.
            collect(child, copy, transformOf(child) * chain, merged(inherited, presentationOf(child)), owner,
                    maxStroke);
        }
    }

    std::shared_ptr<const ArtNode> named(const pugi::xml_node& el, const QTransform& chain,
                                         const Attributes& inherited) {
        auto node = std::make_shared<ArtNode>();
        node->name = QString::fromUtf8(el.attribute("id").value());
        // Takes in the plain groups between this part and its owner, which it leaves behind in the
        // owner's piece.
        node->matrix = transformOf(el) * chain;
        node->alpha = opacityOf(el);
        node->visible = !hiddenByStyle(el);
        const std::string tag = el.name();
        const Attributes own = merged(inherited, presentationOf(el));
        if (tag == "text") {
            textPart(el, own, *node);
            return node;
        }
        // For a container only the children are copied, so its own attributes must be put on the
        // new group. Another element is copied whole and brings its own, so it needs just what it
        // inherits.
        PieceDoc piece = newPiece(tag == "g" || tag == "a" || tag == "svg" ? own : inherited);
        if (tag == "g" || tag == "a" || tag == "svg") {
            // The chain starts again at the identity because this node's matrix already holds
            // everything above its children.
            collect(el, piece.group, QTransform(), own, *node, piece.maxStroke);
        } else {
            noteStroke(el, piece.maxStroke);
            pugi::xml_node copy = piece.group.append_copy(el);
            // The node already carries these attributes as name, matrix, alpha and visible; left
            // on the copy, a transform or opacity would apply twice.
            for (const char* drop : {"id", "transform", "opacity", "display", "visibility"})
                copy.remove_attribute(drop);
        }
        finish(*node, piece);
        return node;
    }

    void finish(ArtNode& node, const PieceDoc& piece) {
        // Parts named frame1, frame2, ... are the frames of this clip, in number order.
        static const QRegularExpression frameName(QStringLiteral(R"(^frame(\d+)$)"));
        // The map sorts by number, so frame10 follows frame2. Gaps close up (frame1 and frame3
        // become the first and second frame), and of two parts with the same number the later one
        // stays.
        std::map<int, std::shared_ptr<const ArtNode>> frames;
        std::vector<std::shared_ptr<const ArtNode>> rest;
        size_t slot = SIZE_MAX;
        for (const auto& c : node.children) {
            auto m = frameName.match(c->name);
            // The number must be at least 1; frame0, or a number too large for an int, which
            // toInt() turns into 0, stays an ordinary child.
            if (m.hasMatch() && m.captured(1).toInt() >= 1) {
                // Counts the ordinary children before the first frame, which keeps the frames'
                // place in the stacking order. Children a, frame2, b, frame1 leave a and b with
                // slot 1, so the frames lie between them.
                if (slot == SIZE_MAX) slot = rest.size();
                frames[m.captured(1).toInt()] = c;
            } else {
                rest.push_back(c);
            }
        }
        node.children = std::move(rest);
        for (auto& [n, f] : frames) node.frames.push_back(f);
        // Without frames the slot is the end of the list; this relies on the children having been
        // replaced just above.
        node.frameSlot = slot == SIZE_MAX ? node.children.size() : slot;
        if (!node.frames.empty()) node.kind = ArtNode::Kind::Clip;
        // A part whose content was all cut out into named parts has nothing of its own to draw and
        // gets no piece.
        if (piece.group.first_child()) {
            std::ostringstream out;
            piece.doc->save(out, "", pugi::format_raw);
            // Half of a stroke lies outside its path, so a widest stroke of 4 gives 4 / 2 + 1 = 3.
            auto art =
                std::make_shared<ArtPiece>(QByteArray::fromStdString(out.str()), piece.maxStroke / 2 + 1);
            if (art->isValid())
                node.piece = art;
            else
                trace("display", QStringLiteral("art symbol \"%1\": part \"%2\" is not drawable SVG")
                                     .arg(m_symbol, node.name));
        }
    }

    // Fills in a text field and moves the node's matrix from the SVG anchor point to the box's top
    // left corner. It expects named() to have set that matrix already.
    void textPart(const pugi::xml_node& el, const Attributes& attrs, ArtNode& node) {
        node.kind = ArtNode::Kind::Text;
        auto& t = node.textField;
        QStringList lines;
        QString current = QString::fromUtf8(el.child_value());
        for (auto span : el.children("tspan")) {
            // A tspan that is placed by itself starts a new line, and another one continues the
            // current line: "A", a tspan "B" with dy and a plain tspan "C" give "A" and "BC".
            if (span.attribute("x") || span.attribute("y") || span.attribute("dy")) {
                if (!current.isEmpty()) lines << current;
                current.clear();
            }
            current += QString::fromUtf8(span.child_value());
        }
        lines << current;
        t.text = lines.join(u'\n').trimmed();
        auto get = [&attrs](const char* k) -> QString {
            auto it = attrs.find(k);
            return it == attrs.end() ? QString() : str(it->second);
        };
        if (const QString family = get("font-family"); !family.isEmpty())
            t.format.font = family.split(u',').front().trimmed().remove(u'\'').remove(u'"');
        t.format.size = numberOf(get("font-size").toStdString(), 12);
        const QString weight = get("font-weight");
        // A word such as "normal" gives 0 from toInt(), so only the two names and numbers from 600
        // up count as bold.
        t.format.bold = weight == u"bold" || weight == u"bolder" || weight.toInt() >= 600;
        t.format.italic = get("font-style") == u"italic";
        const QColor colour(get("fill").isEmpty() ? QStringLiteral("#000000") : get("fill"));
        // Keeps the red, green and blue bytes and drops alpha; a colour QColor cannot read becomes
        // black.
        t.format.color = colour.isValid() ? colour.rgb() & 0xFFFFFF : 0x000000;
        if (const QString spacing = get("letter-spacing"); !spacing.isEmpty())
            t.format.letterSpacing = numberOf(spacing.toStdString(), 0);
        const QString anchor = get("text-anchor");
        t.format.align = anchor == u"middle" ? TextAlign::Center
                         : anchor == u"end"  ? TextAlign::Right
                                             : TextAlign::Left;
        t.input = std::string(el.attribute("data-type").value()) == "input";
        t.multiline = std::string(el.attribute("data-multiline").value()) == "true";
        t.wordWrap = std::string(el.attribute("data-wordwrap").value()) == "true";

        // Must come after the format is filled in, since the measured width, height and ascent
        // depend on it.
        const QFontMetricsF metrics(Fonts::font(t.format));
        double width = 0;
        for (const QString& line : t.text.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        t.autoWidth = !el.attribute("data-width");
        t.autoHeight = !el.attribute("data-height");
        // A text 50 wide gets a box of 54, with a gutter on both sides.
        t.width = t.autoWidth ? width + 2 * kGutter : numberOf(el.attribute("data-width").value(), 100);
        t.height = t.autoHeight
                       ? metrics.height() * std::max<qsizetype>(1, t.text.count(u'\n') + 1) + 2 * kGutter
                       : numberOf(el.attribute("data-height").value(), 100);
        // x, y are the first baseline's anchor point, as an SVG viewer draws it.
        const double x = numberOf(el.attribute("x").value(), 0);
        const double y = numberOf(el.attribute("y").value(), 0);
        // The box starts a gutter before the anchor so that the glyphs start at x itself. For
        // right alignment it ends a gutter beyond x, so the glyphs end at x.
        double left = x - kGutter;
        if (*t.format.align == TextAlign::Center) left = x - t.width / 2;
        if (*t.format.align == TextAlign::Right) left = x - t.width + kGutter;
        // The first baseline lies a gutter and the ascent below the box's top, so this puts it at
        // y.
        const double top = y - metrics.ascent() - kGutter;
        // On the left so that the shift happens in the element's own coordinates, before its
        // transform.
        node.matrix = QTransform::fromTranslate(left, top) * node.matrix;
    }

    pugi::xml_node m_root;
    QString m_symbol;
};

}  // namespace

std::shared_ptr<const ArtNode> SvgSymbolParser::parse(const QByteArray& svg, const QString& symbol) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(svg.constData(), static_cast<size_t>(svg.size()));
    if (!result) {
        trace("display", QStringLiteral("art symbol \"%1\" is not readable XML: %2")
                             .arg(symbol, QString::fromUtf8(result.description())));
        return nullptr;
    }
    pugi::xml_node root = doc.child("svg");
    if (!root) {
        trace("display", QStringLiteral("art symbol \"%1\" has no <svg> root").arg(symbol));
        return nullptr;
    }
    // The Builder works on nodes of the local doc and finishes before doc is destroyed; the tree
    // it returns holds its drawings as serialised bytes, not as XML nodes.
    return Builder(root, symbol).build();
}

}  // namespace platform
