#include "platform/display/Renderer.h"

#include <QPainter>

#include <cmath>

#include "platform/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FilterEffects.h"
#include "platform/display/NineSlice.h"
#include "platform/display/PaintedArea.h"

namespace platform {
namespace {

constexpr qint64 kMaxLayerPixels = 4096LL * 4096LL;

bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

bool sameLinear(const QTransform& a, const QTransform& b) {
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21()) &&
           near(a.m22(), b.m22()) && near(a.dx(), b.dx()) && near(a.dy(), b.dy());
}

QTransform linearOf(const QTransform& t) {
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
}

void configure(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Own drawing and children, nothing of the object's own effects.
void drawPlain(QPainter& p, const DisplayObject& o, const QTransform& world, double opacity,
               const RenderContext& ctx) {
    p.setWorldTransform(world);
    p.setOpacity(opacity);
    o.paintContent(p, ctx);
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) Renderer::draw(p, *child, world, opacity, ctx);
}

void drawNineSlice(QPainter& p, const DisplayObject& o, const QTransform& world9, double opacity,
                   const RenderContext& ctx) {
    const QRectF b = o.getBounds(&o);
    const QRectF g = o.scale9Grid()->intersected(b);
    if (b.isEmpty()) return;
    const double sx = std::abs(o.scaleX()), sy = std::abs(o.scaleY());
    if (g.isEmpty()) {
        drawPlain(p, o, QTransform::fromScale(sx, sy) * world9, opacity, ctx);
        return;
    }
    const double k = std::max(0.01, std::sqrt(std::abs(world9.determinant())));
    auto& entry = o.layerCache().nineSlice;
    const QTransform key = QTransform::fromScale(k, k);
    if (!entry.valid || entry.revision != o.revision() || !sameLinear(entry.key, key)) {
        RenderContext whole = ctx;
        whole.area = nullptr;
        const QSize size(std::max(1, static_cast<int>(std::ceil(b.width() * k))),
                         std::max(1, static_cast<int>(std::ceil(b.height() * k))));
        if (qint64(size.width()) * size.height() > kMaxLayerPixels) {
            drawPlain(p, o, QTransform::fromScale(sx, sy) * world9, opacity, ctx);
            return;
        }
        entry.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        entry.image.fill(0);
        QPainter lp(&entry.image);
        configure(lp);
        QTransform t;
        t.scale(k, k);
        t.translate(-b.x(), -b.y());
        drawPlain(lp, o, t, 1.0, whole);
        lp.end();
        entry.key = key;
        entry.revision = o.revision();
        entry.valid = true;
    }
    const NineSliceAxis ax(b.left(), b.width(), g.left() - b.left(), b.right() - g.right(), sx);
    const NineSliceAxis ay(b.top(), b.height(), g.top() - b.top(), b.bottom() - g.bottom(), sy);
    // Slices meet on whole device pixels, also on a screen turned by quarter turns or mirrored:
    // two half-covered edges on one pixel would let the background show through as a faint line.
    const bool axisAligned = (qFuzzyIsNull(world9.m12()) && qFuzzyIsNull(world9.m21())) ||
                             (qFuzzyIsNull(world9.m11()) && qFuzzyIsNull(world9.m22()));
    const bool snap = world9.type() <= QTransform::TxRotate && axisAligned;
    const auto unit = [](double v) { return qFuzzyIsNull(v) ? 0.0 : (v > 0 ? 1.0 : -1.0); };
    // The quarter turns and mirrors of the transform without its scale: whole pixels stay whole.
    const QTransform turn(unit(world9.m11()), unit(world9.m12()), unit(world9.m21()), unit(world9.m22()), 0, 0);
    const QTransform unturn = turn.inverted();
    p.setWorldTransform(snap ? turn : world9);
    p.setOpacity(opacity);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QRectF dest(QPointF(ax.out[i], ay.out[j]), QPointF(ax.out[i + 1], ay.out[j + 1]));
            if (snap) {
                const QRectF device = world9.mapRect(dest);
                dest = unturn.mapRect(QRectF(QPointF(std::round(device.left()), std::round(device.top())),
                                             QPointF(std::round(device.right()), std::round(device.bottom()))));
            }
            QRectF src(QPointF((ax.src[i] - b.left()) * k, (ay.src[j] - b.top()) * k),
                       QPointF((ax.src[i + 1] - b.left()) * k, (ay.src[j + 1] - b.top()) * k));
            // Stretched slices would blend in their neighbours' edge pixels: keep half a pixel in.
            if (i == 1 && src.width() > 1) src.adjust(0.5, 0, -0.5, 0);
            if (j == 1 && src.height() > 1) src.adjust(0, 0.5, 0, -0.5);
            if (dest.width() <= 0 || dest.height() <= 0 || src.width() <= 0 || src.height() <= 0) continue;
            p.drawImage(dest, entry.image, src);
        }
    }
}

// Whether a part of the layer can be drawn again on its own: nothing acts on the layer as a whole
// (filters spread pixels, a colour transform or a bitmap mask are applied to the whole image).
bool partlyDrawable(const DisplayObject& o, bool bitmapMask) {
    return o.filters().empty() && o.colorTransform().isIdentity() && !bitmapMask;
}

// Whether the area being drawn again covers less than half of the layer's painted rectangle.
bool smallPart(const QRegion& area, const QRect& painted) {
    qint64 covered = 0;
    for (const QRect& r : area) {
        const QRect c = r.intersected(painted);
        covered += qint64(c.width()) * c.height();
    }
    return covered * 2 < qint64(painted.width()) * painted.height();
}

}  // namespace

QTransform Renderer::maskWorld(const DisplayObject& owner, const QTransform& ownerWorld) {
    const DisplayObject* m = owner.mask();
    if (m->parent() && m->root() == owner.root())
        return m->concatenatedMatrix() * owner.concatenatedMatrix().inverted() * ownerWorld;
    return m->matrix() * owner.matrix().inverted() * ownerWorld;
}

std::optional<QPainterPath> Renderer::vectorArea(const DisplayObject& object, const QTransform& world) {
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    auto own = object.contentArea();
    if (!own) return std::nullopt;
    if (!own->isEmpty()) area.addPath(world.map(*own));
    if (const auto* c = object.asContainer()) {
        for (const auto& child : c->children()) {
            if (!child->visible()) continue;
            auto sub = vectorArea(*child, child->matrix() * world);
            if (!sub) return std::nullopt;
            area.addPath(*sub);
        }
    }
    return area;
}

void Renderer::draw(QPainter& p, const DisplayObject& o, const QTransform& parentWorld, double opacity,
                    const RenderContext& ctx) {
    if (!o.visible() || o.isMaskOfAnother()) return;
    const double op = opacity * o.alpha();
    if (op <= 0) return;
    const bool nine = isNineSliced(o);
    const QTransform world = o.matrix() * parentWorld;
    const QTransform world9 = nine ? unscaledMatrix(o) * parentWorld : world;
    // Nothing of it meets the part being drawn again.
    QRect painted;
    if (ctx.area) {
        painted = PaintedArea::mapped(o, world, ctx.outputScale).adjusted(-2, -2, 2, 2).toAlignedRect();
        if (!ctx.area->intersects(painted)) return;
    }
    RenderContext whole = ctx;  // layers are drawn whole
    whole.area = nullptr;
    auto paintSubtree = [&](QPainter& q, double subOpacity, const RenderContext& c) {
        if (nine)
            drawNineSlice(q, o, world9, subOpacity, c);
        else
            drawPlain(q, o, world, subOpacity, c);
    };
    // The same with the object's origin put on the given device point: set, not added, so a layer
    // and a drawing straight on whole pixels place every child alike, to the last bit.
    auto paintSubtreeAt = [&](QPainter& q, QPointF origin, double subOpacity, const RenderContext& c) {
        const auto at = [&](const QTransform& t) {
            return QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), origin.x(), origin.y(), t.m33());
        };
        if (nine)
            drawNineSlice(q, o, at(world9), subOpacity, c);
        else
            drawPlain(q, o, at(world), subOpacity, c);
    };

    std::optional<QPainterPath> clip;
    QTransform maskDevice;
    if (o.mask()) {
        maskDevice = maskWorld(o, world);
        clip = vectorArea(*o.mask(), maskDevice);
    }
    const bool bitmapMask = o.mask() && !clip;
    const bool layered =
        !o.filters().empty() || !o.colorTransform().isIdentity() || o.cacheAsBitmap() || bitmapMask;

    if (clip) {
        p.save();
        p.setWorldTransform(QTransform());
        p.setClipPath(*clip, Qt::IntersectClip);
    }
    if (!layered) {
        paintSubtree(p, op, ctx);
    } else {
        auto& entry = o.layerCache().effects;
        QTransform key = linearOf(world);
        // A bitmap mask's placement relative to the object is part of what the layer shows.
        const QTransform maskKey = bitmapMask ? maskDevice * world.inverted() : QTransform();
        const quint64 maskRevision = bitmapMask ? o.mask()->revision() : 0;
        const bool fresh = entry.valid && entry.revision == o.revision() && sameLinear(entry.key, key) &&
                           entry.outputScale == ctx.outputScale && sameLinear(entry.maskKey, maskKey) &&
                           entry.maskRevision == maskRevision;
        // Where the layer's image lies on the device, and whether all the subtree draws now fits in it.
        const QPointF at(std::round(world.dx()) + entry.origin.x(), std::round(world.dy()) + entry.origin.y());
        const auto fits = [&] {
            const QRectF now = PaintedArea::mapped(o, world, ctx.outputScale)
                                   .translated(std::round(world.dx()) - world.dx(), std::round(world.dy()) - world.dy());
            return QRectF(at, QSizeF(entry.image.size())).contains(now);
        };
        if (!fresh && ctx.area && entry.valid && sameLinear(entry.key, key) && entry.outputScale == ctx.outputScale &&
            partlyDrawable(o, bitmapMask) && smallPart(*ctx.area, painted) && fits()) {
            // A small part drawn again (a clock ticking inside a cached screen): only that part of
            // the bitmap is drawn again, and only that part of it is shown, so the rest may stay
            // out of date until the bitmap is built whole.
            const QRegion part = ctx.area->translated(-at.toPoint()).intersected(QRect(QPoint(0, 0), entry.image.size()));
            if (!part.isEmpty()) {
                QPainter lp(&entry.image);
                lp.setClipRegion(part);
                lp.setCompositionMode(QPainter::CompositionMode_Source);
                for (const QRect& pr : part) lp.fillRect(pr, Qt::transparent);
                lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
                configure(lp);
                RenderContext inside = ctx;
                inside.area = &part;
                paintSubtreeAt(lp, -entry.origin, 1.0, inside);
            }
        } else if (!fresh) {
            // What the subtree draws, the glow or shadow of a filtered child included.
            const QRectF local = o.getBounds(&o);
            const int pad = FilterEffects::padding(o.filters(), ctx.outputScale) + 1;
            const double own = o.filters().empty() ? 0 : FilterEffects::padding(o.filters(), 1.0) + 1;
            const double spread = std::max(0.0, PaintedArea::spread(o) - own) * ctx.outputScale;
            const QRect r = key.mapRect(local)
                                .adjusted(-spread, -spread, spread, spread)
                                .adjusted(-pad, -pad, pad, pad)
                                .toAlignedRect();
            if (local.isEmpty() || qint64(r.width()) * r.height() > kMaxLayerPixels) {
                if (!local.isEmpty())
                    trace("display",
                          QStringLiteral("layer of \"%1\" too large (%2 x %3): drawn without effects")
                              .arg(o.name())
                              .arg(r.width())
                              .arg(r.height()));
                paintSubtree(p, op, ctx);
                if (clip) p.restore();
                return;
            }
            entry.image = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
            entry.image.fill(0);
            const QTransform adjust = QTransform::fromTranslate(-world.dx() - r.x(), -world.dy() - r.y());
            {
                QPainter lp(&entry.image);
                configure(lp);
                paintSubtreeAt(lp, QPointF(-r.x(), -r.y()), 1.0, whole);
            }
            FilterEffects::applyColorTransform(entry.image, o.colorTransform());
            for (const auto& f : o.filters()) FilterEffects::apply(entry.image, f, ctx.outputScale);
            if (bitmapMask) {
                QImage maskImage(r.size(), QImage::Format_ARGB32_Premultiplied);
                maskImage.fill(0);
                {
                    QPainter mp(&maskImage);
                    configure(mp);
                    drawPlain(mp, *o.mask(), maskDevice * adjust, 1.0, whole);
                }
                QPainter lp(&entry.image);
                lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                lp.drawImage(0, 0, maskImage);
            }
            entry.origin = r.topLeft();
            entry.key = key;
            entry.maskKey = maskKey;
            entry.maskRevision = maskRevision;
            entry.revision = o.revision();
            entry.outputScale = ctx.outputScale;
            entry.valid = true;
        }
        p.setWorldTransform(QTransform());
        p.setOpacity(op);
        p.drawImage(
            QPointF(std::round(world.dx()) + entry.origin.x(), std::round(world.dy()) + entry.origin.y()),
            entry.image);
    }
    if (clip) p.restore();
}

}  // namespace platform
