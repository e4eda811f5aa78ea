// Random scenes and random changes: after every frame, the window's picture, drawn again only
// where the stage said something changed, must equal a picture drawn whole, pixel for pixel (to the
// blending's rounding).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <random>
#include <sstream>

#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

// Plays seeded random changes on a Stage and checks partial repainting against full painting.
// RandomScene owns the stage and its objects, and frame() applies the changes.
// drawOnlyWhereChanged() keeps one picture across frames, repaints it inside the region taken from
// the stage, and has compare() set it against a second picture from whole(), which first
// invalidates the cached layers. Order matters: the region is taken after the changes and before
// the partial drawing, and the screen's layer is put back after whole() has replaced it, since
// both pictures draw through the same caches.
class RandomScene {
public:
    // cachedScreen: everything inside one screen cached as a bitmap, over a backdrop of its own,
    // on a fraction of a pixel (a lobby screen holding a table).
    explicit RandomScene(unsigned seed, bool cachedScreen = false) : m_random(seed) {
        m_stage.setColor(0xF0F0F0);
        if (cachedScreen) {
            m_screen->graphics().beginFill(0x406080);
            // With the screen at (23.3, 22.6) this spans 13.3 to 263.3 across and 12.6 to 202.6
            // down, so it runs past the right and bottom edges of the 240 x 180 stage.
            m_screen->graphics().drawRect(-10, -10, 250, 190);
            m_screen->graphics().endFill();
            m_screen->setCacheAsBitmap(true);
            m_screen->setPosition(23.3, 22.6);
            m_stage.addChild(m_screen);
            // The stage is not listed in this mode, so new objects land somewhere inside the
            // screen. The screen stays out of m_objects, so no random change moves it or switches
            // its cache off.
            m_containers.push_back(m_screen.get());
        } else {
            m_containers.push_back(&m_stage);
        }
        for (int i = 0; i < 14; ++i) {
            auto o = make();
            container()->addChild(o);
        }
    }

    Stage& stage() { return m_stage; }
    Sprite& screen() { return *m_screen; }

    // One to four changes, as a frame of the app makes them; returns what was done.
    std::string frame() {
        std::ostringstream done;
        // No drawing happens between these changes, so their marks add up: an object may move and
        // then be removed, and the place it was last drawn at must still be in the region.
        const int count = between(1, 4);
        for (int i = 0; i < count; ++i) done << change() << "; ";
        return done.str();
    }

private:
    // Both ends are included, so between(0, 4) has five outcomes; real() leaves out its upper end.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    QRgb colour() { return qRgb(between(0, 255), between(0, 255), between(0, 255)); }

    std::shared_ptr<DisplayObject> make() {
        std::shared_ptr<DisplayObject> o;
        // The Sprite of case 0 is not put in m_containers and so gets no children; the default
        // case makes the ones that hold others.
        switch (between(0, 4)) {
            case 0: {
                auto s = std::make_shared<Sprite>();
                draw(s->graphics());
                o = s;
                break;
            }
            case 1: {
                auto s = std::make_shared<Shape>();
                s->graphics().beginFill(colour(), real(0.4, 1));
                s->graphics().drawCircle(0, 0, real(4, 30));
                o = s;
                break;
            }
            case 2: {
                QImage image(between(8, 40), between(8, 40), QImage::Format_ARGB32_Premultiplied);
                image.fill(colour());
                // The temporary painter ends with this statement, before the image is handed to
                // the Bitmap. The second colour in the top left quarter makes a flip or a turn
                // show in the pixels.
                QPainter(&image).fillRect(0, 0, image.width() / 2, image.height() / 2, QColor(colour()));
                o = std::make_shared<Bitmap>(image, true);
                break;
            }
            case 3: {
                auto t = std::make_shared<TextField>();
                t->setText(word());
                t->setTextColor(colour());
                t->setBackground(between(0, 1) == 1);
                t->setBackgroundColor(colour());
                if (between(0, 1) == 1) t->setAutoSize(TextField::AutoSize::Center);
                o = t;
                break;
            }
            default: {
                auto s = std::make_shared<Sprite>();
                if (between(0, 1) == 1) draw(s->graphics());
                m_containers.push_back(s.get());
                o = s;
                break;
            }
        }
        // The range goes 20 units past the 240 x 180 stage on all sides, so some objects start
        // partly or wholly outside it.
        o->setPosition(real(-20, 260), real(-20, 200));
        m_objects.push_back(o);
        return o;
    }

    void draw(Graphics& g) {
        // Clearing first makes a repeated call replace the drawing instead of adding to it, which
        // the "content" change relies on.
        g.clear();
        if (between(0, 2) == 0) g.lineStyle(between(0, 4), colour());
        g.beginFill(colour(), real(0.3, 1));
        g.drawRect(real(-10, 0), real(-10, 0), real(6, 60), real(6, 50));
        g.endFill();
    }

    QString word() {
        static const char* const words[] = {"", "7", "dice", "double", "Move clock", "0:15", "x2"};
        // The upper bound is tied to the seven entries above and has to grow with them.
        return QString::fromLatin1(words[between(0, 6)]);
    }

    DisplayObjectContainer* container() {
        for (;;) {
            DisplayObjectContainer* c = m_containers[static_cast<size_t>(between(0, int(m_containers.size()) - 1))];
            // Containers taken off the stage are skipped, as is a new one that make() has listed
            // but nobody has added yet, so it can't become its own parent. The loop ends because
            // the first entry, the stage or the screen, is accepted at once.
            if (c == &m_stage || c == m_screen.get() || c->stage()) return c;
        }
    }

    // Objects that are off the stage can be picked too, so o.parent() may be null in change().
    DisplayObject& any() { return *m_objects[static_cast<size_t>(between(0, int(m_objects.size()) - 1))]; }

    std::string change() {
        DisplayObject& o = any();
        switch (between(0, 15)) {
            case 0:
                o.setPosition(o.x() + real(-60, 60), o.y() + real(-40, 40));
                return "move";
            case 1:
                o.setAlpha(std::array{0.0, 0.3, 0.7, 1.0}[static_cast<size_t>(between(0, 3))]);
                return "fade";
            case 2:
                o.setScaleX(real(0.3, 2.2));
                // A negative value turns the object upside down, and values near zero make it
                // almost flat.
                o.setScaleY(real(-1.5, 2.2));
                return "scale";
            case 3:
                o.setRotation(real(-180, 180));
                return "rotate";
            case 4:
                // m_objects still owns the object, so a later "reparent" can bring it back with
                // the changes made to it meanwhile.
                if (o.parent()) o.parent()->removeChild(&o);
                return "remove";
            case 5: {
                // Onto another container, at any depth; never into its own subtree.
                DisplayObjectContainer* to = container();
                if (const auto* c = o.asContainer(); c && c->contains(to)) return "reparent (refused)";
                // An object already in this container leaves its slot first, so the last index is
                // one lower: with five children, 0 to 4 for one of them and 0 to 5 for a newcomer.
                to->addChildAt(&o, between(0, to->numChildren() - (o.parent() == to ? 1 : 0)));
                return "reparent";
            }
            case 6: {
                if (between(0, 2) == 0) {
                    o.setMask(nullptr);
                    return "mask cleared";
                }
                auto shape = std::make_shared<Shape>();
                shape->graphics().beginFill(0);
                shape->graphics().drawRect(0, 0, real(10, 80), real(10, 80));
                std::shared_ptr<DisplayObject> mask = shape;
                if (between(0, 1) == 1) {
                    // A mask made of parts.
                    auto holder = std::make_shared<Sprite>();
                    holder->addChild(shape);
                    mask = holder;
                }
                // The offset keeps the mask near its object: for one at x = 100, the mask's left
                // edge falls between 70 and 110.
                mask->setPosition(o.x() + real(-30, 10), o.y() + real(-30, 10));
                // Replaced and cleared masks stay in this list, so "mask moved" may also move one
                // that no longer masks anything.
                m_masks.push_back(mask);
                // Half of the time, if there is a parent, the mask also joins the display list
                // beside its object; otherwise it is reachable through mask() alone.
                if (o.parent() && between(0, 1) == 1) o.parent()->addChild(mask);
                o.setMask(mask);
                return "mask";
            }
            case 7: {
                if (m_masks.empty()) return "no mask to move";
                DisplayObject* mask = m_masks[static_cast<size_t>(between(0, int(m_masks.size()) - 1))].get();
                // Moves the part instead of the holder half of the time. Child 0 exists because a
                // holder is made with one child and masks are not among the objects other changes
                // pick.
                if (auto* c = mask->asContainer(); c && between(0, 1) == 1) mask = c->getChildAt(0);
                mask->setPosition(mask->x() + real(-30, 30), mask->y() + real(-30, 30));
                return "mask moved";
            }
            case 8: {
                const Filter choices[] = {
                    GlowFilter{colour(), 1, real(2, 8), real(2, 8), 2, 1, false, false},
                    BlurFilter{real(2, 8), real(2, 8), 1},
                    DropShadowFilter{real(2, 8), real(0, 360), colour(), 0.8, 4, 4, 1, 1, false, false, false},
                };
                if (between(0, 2) == 0)
                    o.setFilters({});
                else
                    o.setFilters({choices[between(0, 2)]});
                return "filters";
            }
            case 9:
                o.setCacheAsBitmap(!o.cacheAsBitmap());
                return "cached bitmap";
            case 10:
                if (auto* t = dynamic_cast<TextField*>(&o)) t->setText(word());
                if (auto* s = dynamic_cast<Sprite*>(&o)) draw(s->graphics());
                // The new image may have another size, so the old and the new extent both matter.
                // An object that none of the three casts fits keeps its content.
                if (auto* b = dynamic_cast<Bitmap*>(&o)) {
                    QImage image(between(8, 40), between(8, 40), QImage::Format_ARGB32_Premultiplied);
                    image.fill(colour());
                    b->setBitmapData(image);
                }
                return "content";
            case 11: {
                const QRectF b = o.getBounds(&o);
                if (b.isEmpty()) return "nine-slice (empty)";
                // The grid is the middle half of the object's own bounds: 40 x 20 at the origin
                // gives a grid from (10, 5) to (30, 15). Empty bounds have no middle, hence the
                // return above.
                o.setScale9Grid(b.adjusted(b.width() / 4, b.height() / 4, -b.width() / 4, -b.height() / 4));
                o.setScaleX(real(0.5, 3));
                o.setScaleY(real(0.5, 3));
                return "nine-slice";
            }
            case 12:
                o.setVisible(!o.visible());
                return "visibility";
            case 13:
                // The default transform replaces an earlier tint, so colour changes go both ways.
                o.setColorTransform(between(0, 1) ? ColorTransform::tint(colour(), 0.6) : ColorTransform{});
                return "colour";
            case 14:
                if (o.parent()) o.parent()->setChildIndex(&o, between(0, o.parent()->numChildren() - 1));
                return "depth";
            default: {
                auto fresh = make();
                // Index 0 puts the newcomer behind its siblings, so its area has to be drawn again
                // together with what covers it.
                container()->addChildAt(fresh, 0);
                return "added";
            }
        }
    }

    std::mt19937 m_random;
    // The first view in drawOnlyWhereChanged() repeats this size and has to change with it.
    Stage m_stage{240, 180};
    std::shared_ptr<Sprite> m_screen = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DisplayObject>> m_objects;
    std::vector<std::shared_ptr<DisplayObject>> m_masks;
    std::vector<DisplayObjectContainer*> m_containers;  // kept alive by m_objects
};

struct Mismatch {
    int count = 0;
    QRect box;
};

// Pixels whose channels differ by more than the blending's rounding: the raster engine blends a
// clipped span and a whole one through different code, one level apart at most.
Mismatch compare(const QImage& a, const QImage& b) {
    // A difference of 4 passes and one of 5 counts, for each channel on its own.
    const auto apart = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) > 4 || std::abs(qGreen(p) - qGreen(q)) > 4 ||
               std::abs(qBlue(p) - qBlue(q)) > 4 || std::abs(qAlpha(p) - qAlpha(q)) > 4;
    };
    Mismatch m;
    for (int y = 0; y < a.height(); ++y) {
        // Reading the rows as QRgb needs a 32-bit format, and b must be at least as large as a.
        // Both hold here, since the pictures share one size and ARGB32_Premultiplied.
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (apart(p[x], q[x])) {
                ++m.count;
                m.box |= QRect(x, y, 1, 1);
            }
    }
    return m;
}

// Drops every layer the renderer keeps, so the whole picture owes nothing to earlier frames.
void forgetLayers(const DisplayObject& o) {
    o.layerCache().effects.valid = false;
    o.layerCache().nineSlice.valid = false;
    // A mask may hang outside the display list, where the walk over the children would miss it.
    // One inside it is visited twice, which just clears the flags again.
    if (o.mask()) forgetLayers(*o.mask());
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) forgetLayers(*child);
}

QImage whole(Stage& stage, QSize size, const QRectF& target) {
    forgetLayers(stage);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    stage.render(p, target);
    return image;
}

// Random scenes from the seeds given, each frame's picture drawn again where the stage says.
void drawOnlyWhereChanged(unsigned firstSeed, unsigned seeds, bool cachedScreen) {
    // At the stage's own size, and scaled into a larger window with bars beside it.
    const struct {
        QSize window;
        // The second target scales by about 1.28 and ends at 319.1, which leaves bars of 12.5 and
        // 0.9 pixels and puts edges between pixels.
        QRectF target;
    } views[] = {{{240, 180}, {0, 0, 240, 180}}, {{320, 230}, {12.5, 0, 306.6, 230}}};
    constexpr int kFrames = 25;
    int outOfDate = 0;
    for (unsigned seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        const auto& view = views[seed % 2];
        RandomScene scene(seed, cachedScreen);
        QImage shown = whole(scene.stage(), view.window, view.target);
        // Drops the marks from building the scene, which the first picture already shows;
        // otherwise the first frame's region could cover everything and hide a missing mark.
        scene.stage().takeRepaintArea();
        for (int frame = 1; frame <= kFrames; ++frame) {
            const std::string what = scene.frame();
            const QRegion region = scene.stage().takeRepaintRegion(view.target);
            // A reference into the live cache: it shows the layer as the partial drawing leaves
            // it, and writing to it later restores that state.
            LayerCache::Entry& layer = scene.screen().layerCache().effects;
            {
                // As the window paints: black under the region, then the stage in it.
                QPainter p(&shown);
                for (const QRect& r : region) p.fillRect(r, Qt::black);
                scene.stage().render(p, view.target, region);
            }
            if (layer.valid && layer.revision != scene.screen().revision()) ++outOfDate;
            // The whole picture builds every layer anew; the screen's own stays as the window left it,
            // so a layer out of date stays so over the next frames.
            const LayerCache::Entry kept = layer;
            const Mismatch m = compare(shown, whole(scene.stage(), view.window, view.target));
            layer = kept;
            EXPECT_EQ(m.count, 0) << "window " << view.window.width() << ", seed " << seed << ", frame " << frame
                                  << " after " << what << "pixels apart within " << m.box.x() << ","
                                  << m.box.y() << " " << m.box.width() << "x" << m.box.height();
            if (m.count != 0) break;  // the rest of this scene would only repeat it
        }
    }
    if (cachedScreen) {
        // Without such frames the pictures could match merely because the bitmap was built whole
        // each time, and partial drawing would go untested.
        EXPECT_GT(outOfDate, 0) << "frames drawn while the screen's bitmap was only partly drawn again";
    }
}

TEST(RepaintPropertyTest, APictureDrawnAgainOnlyWhereItChangedEqualsOneDrawnWhole) {
    drawOnlyWhereChanged(1, 12, false);
}

// Small changes inside a cached screen draw only their part of its bitmap again, large ones build it
// again whole.
TEST(RepaintPropertyTest, InsideACachedScreenToo) {
    drawOnlyWhereChanged(101, 12, true);
}

}  // namespace
}  // namespace platform
