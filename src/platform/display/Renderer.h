#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <optional>

#include "platform/display/RenderContext.h"

class QPainter;

namespace platform {

class DisplayObject;

// A device-space bitmap of one object's subtree, reused while nothing in it changed and its
// scale and rotation on the device stay the same.
struct LayerCache {
    struct Entry {
        QImage image;
        QPointF origin;  // where the image's top-left sits, relative to the object's device origin
        quint64 revision = ~0ULL;
        QTransform key;      // device transform without translation
        QTransform maskKey;  // a bitmap mask's placement relative to the object
        quint64 maskRevision = 0;
        double outputScale = 0;
        bool valid = false;
    };
    Entry effects;    // filters, colour transform, bitmap masks, cacheAsBitmap
    Entry nineSlice;  // the unscaled subtree of a nine-slice object
};

// Draws display subtrees with a QPainter: transforms, alpha, masks, filters, colour transforms,
// nine-slice grids and bitmap caches. Objects used as masks are not drawn themselves.
class Renderer {
public:
    // Draws `object` placed by its own matrix inside `parentWorld` (parent space to device).
    static void draw(QPainter& painter, const DisplayObject& object, const QTransform& parentWorld,
                     double opacity, const RenderContext& context);
    // The filled area of a vector-only subtree in the space `world` maps to; nullopt when some
    // part is art, text or a bitmap.
    static std::optional<QPainterPath> vectorArea(const DisplayObject& object, const QTransform& world);
    // Where `mask` lies, as a transform from its space to the device, for `owner` drawn at ownerWorld.
    static QTransform maskWorld(const DisplayObject& owner, const QTransform& ownerWorld);
};

}  // namespace platform
