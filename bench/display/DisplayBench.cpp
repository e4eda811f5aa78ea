// Frame time of the display adapter against the same items drawn straight into a QGraphicsScene:
// a 1920 x 1080 stage of 300 objects (120 sprites with SVG art, half of them buttons with a caption, 80 text fields, 40 bitmaps,
// 60 plain shapes; 20 of the sprites carry a glow or a drop shadow). Every frame moves every object
// by a pixel, as a busy table does, and renders the whole stage into an image.
// Target: adapter frame time well under 16 ms, ratio adapter / scene at most 1.3.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <memory>
#include <vector>

#include "../support/QtBenchMain.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Fonts.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using namespace platform;

constexpr int kWidth = 1920, kHeight = 1080;
// kFiltered is a subset of the kArt sprites, not a further group, so it stays out of the sum
// below.
constexpr int kArt = 120, kTexts = 80, kBitmaps = 40, kShapes = 60, kFiltered = 20;
// runFrames reports a literal 300 as its object count, so changing one of the group sizes has to
// be balanced by another.
static_assert(kArt + kTexts + kBitmaps + kShapes == 300);

// Spreads objects over the stage by index, the same way in both scenes. Index 100 gives x = 20 +
// 9700 % 1720 = 1120 and y = 20 + 6100 % 960 = 360. The origin stays within 20 to 1739 across and
// 20 to 979 down.
QPointF slot(int i) {
    return QPointF(20 + (i * 97) % (kWidth - 200), 20 + ((i * 61) % (kHeight - 120)));
}

QImage picture() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // A new QImage holds undefined pixels, so the fill has to cover all of it.
    p.fillRect(image.rect(), QColor(0x30, 0x60, 0x90));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawEllipse(8, 8, 48, 48);
    return image;
}

QPainterPath shapePath() {
    QPainterPath path;
    path.addRoundedRect(0, 0, 90, 50, 10, 10);
    // The circle lies wholly inside the rounded rectangle, so the path's default odd-even rule
    // turns it into a hole.
    path.addEllipse(30, 10, 30, 30);
    return path;
}

// Shows the frame number like a clock, with 60 frames to a minute: player 3 at frame 125 reads
// "Player 3 — 2:05".
QString labelText(int i, int frame) {
    return QStringLiteral("Player %1 — %2:%3")
        .arg(i)
        .arg(frame / 60)
        .arg(frame % 60, 2, 10, QLatin1Char('0'));
}

struct AdapterScene {
    Stage stage{kWidth, kHeight};
    // Borrowed pointers: the shared pointers made in the constructor go only to the stage, so an
    // object taken off the stage must leave these lists too.
    std::vector<DisplayObject*> items;
    std::vector<TextField*> texts;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    AdapterScene() {
        stage.setColor(0x2B4C3F);
        // Runs on through all four loops, so the groups take consecutive slots: sprites 0 to 119,
        // texts from 120, bitmaps from 200, shapes from 240. PlainScene counts the same way, which
        // keeps positions and stacking alike.
        int n = 0;
        for (int i = 0; i < kArt; ++i, ++n) {
            // Odd indices are buttons and even ones panels. PlainScene picks its art and scale by
            // the same parity, so a change here belongs there as well.
            auto clip = art().create(i % 2 ? QStringLiteral("genericButton") : QStringLiteral("genericPanel"));
            clip->setScale(i % 2 ? 0.4 : 0.3);
            if (i < kFiltered) {
                if (i % 2) {
                    GlowFilter glow;
                    glow.color = 0xFF3030;
                    glow.blurX = glow.blurY = 10;
                    clip->setFilters({glow});
                } else {
                    clip->setFilters({DropShadowFilter{}});
                }
            }
            add(clip, n);
        }
        for (int i = 0; i < kTexts; ++i, ++n) {
            auto field = std::make_shared<TextField>();
            TextFormat format;
            format.size = 22;
            format.color = 0xFFFFFF;
            field->setDefaultTextFormat(format);
            field->setAutoSize(TextField::AutoSize::Left);
            field->setText(labelText(i, 0));
            texts.push_back(field.get());
            add(field, n);
        }
        const QImage image = picture();
        for (int i = 0; i < kBitmaps; ++i, ++n) add(std::make_shared<Bitmap>(image, true), n);
        for (int i = 0; i < kShapes; ++i, ++n) {
            auto shape = std::make_shared<Shape>();
            shape->graphics().beginFill(0xDDAA33);
            shape->graphics().drawPath(shapePath());
            add(shape, n);
        }
    }

    void add(const std::shared_ptr<DisplayObject>& o, int n) {
        const QPointF p = slot(n);
        o->setPosition(p.x(), p.y());
        stage.addChild(o);
        items.push_back(o.get());
    }

    void frame(int f) {
        // Odd frames step right and even ones left, so objects sway by a pixel and never drift off
        // their slots, however long the run.
        const double dx = f % 2 ? 1 : -1;
        for (DisplayObject* o : items) o->setX(o->x() + dx);
        // Five labels change per frame, moving on through the list: frame 3 rewrites texts 15 to
        // 19, and after 16 frames all 80 have had a turn.
        for (size_t i = 0; i < 5; ++i)
            texts[(f * 5 + i) % texts.size()]->setText(labelText(static_cast<int>(i), f));
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
};

struct PlainScene {
    QGraphicsScene scene{0, 0, kWidth, kHeight};
    QSvgRenderer panel;
    QSvgRenderer light;
    std::vector<QGraphicsItem*> items;
    std::vector<QGraphicsSimpleTextItem*> texts;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    PlainScene() {
        scene.setBackgroundBrush(QColor(0x2B, 0x4C, 0x3F));
        // Every item moves in every frame, so Qt's default BSP index would have to be updated
        // constantly for no gain.
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        QFile p(QStringLiteral(":/art/genericPanel.svg")), l(QStringLiteral(":/art/genericButton.svg"));
        p.open(QIODevice::ReadOnly);
        l.open(QIODevice::ReadOnly);
        panel.load(p.readAll());
        light.load(l.readAll());
        int n = 0;
        for (int i = 0; i < kArt; ++i, ++n) {
            auto* item = new QGraphicsSvgItem;
            // The items share two parsed SVG documents, 60 items to each, instead of parsing the
            // art once per item.
            item->setSharedRenderer(i % 2 ? &light : &panel);
            item->setScale(i % 2 ? 0.4 : 0.3);
            if (i < kFiltered) {
                auto* effect = new QGraphicsDropShadowEffect;
                if (i % 2) {
                    // Qt has no glow effect, so a coloured drop shadow without offset takes its
                    // place, with the adapter's glow colour and a blur of 10.
                    effect->setOffset(0, 0);
                    effect->setColor(QColor(0xFF, 0x30, 0x30));
                    effect->setBlurRadius(10);
                } else {
                    effect->setOffset(3, 3);
                    effect->setBlurRadius(4);
                }
                // The item takes ownership of the effect.
                item->setGraphicsEffect(effect);
            }
            add(item, n);
        }
        // Asks the adapter's own font helper for size 22, so both sides lay out the same typeface.
        QFont font = Fonts::font(TextFormat{.size = 22});
        for (int i = 0; i < kTexts; ++i, ++n) {
            auto* item = new QGraphicsSimpleTextItem(labelText(i, 0));
            item->setFont(font);
            item->setBrush(Qt::white);
            texts.push_back(item);
            add(item, n);
        }
        const QPixmap image = QPixmap::fromImage(picture());
        for (int i = 0; i < kBitmaps; ++i, ++n) {
            auto* item = new QGraphicsPixmapItem(image);
            item->setTransformationMode(Qt::SmoothTransformation);
            add(item, n);
        }
        for (int i = 0; i < kShapes; ++i, ++n) {
            auto* item = new QGraphicsPathItem(shapePath());
            item->setBrush(QColor(0xDD, 0xAA, 0x33));
            // A path item is outlined by default, while the adapter's shapes are only given a
            // fill.
            item->setPen(Qt::NoPen);
            add(item, n);
        }
    }

    void add(QGraphicsItem* item, int n) {
        item->setPos(slot(n));
        // The scene takes ownership of the item; the lists only borrow it.
        scene.addItem(item);
        items.push_back(item);
    }

    void frame(int f) {
        const double dx = f % 2 ? 1 : -1;
        for (QGraphicsItem* item : items) item->setX(item->x() + dx);
        for (size_t i = 0; i < 5; ++i)
            texts[(f * 5 + i) % texts.size()]->setText(labelText(static_cast<int>(i), f));
        QPainter painter(&target);
        // Render hints belong to the painter, and each frame makes a new one, so they are set
        // every time.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source and target rectangles are equal, so the scene is drawn at 1:1 without scaling.
        scene.render(&painter, QRectF(0, 0, kWidth, kHeight), QRectF(0, 0, kWidth, kHeight));
    }
};

template <typename Scene>
void runFrames(benchmark::State& state) {
    Scene scene;
    int f = 0;
    for (int i = 0; i < 3; ++i) scene.frame(f++);  // caches filled
    for (auto _ : state) scene.frame(f++);
    state.counters["objects"] = 300;
    // An inverted rate, in seconds per frame: 500 iterations in 2.5 s are 200 per second, which
    // inverts to 0.005.
    state.counters["frame_ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AdapterFrame(benchmark::State& state) {
    runFrames<AdapterScene>(state);
}
void BM_GraphicsSceneFrame(benchmark::State& state) {
    runFrames<PlainScene>(state);
}
BENCHMARK(BM_AdapterFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GraphicsSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both scenes side by side over the same frames, for the ratio.
template <typename Scene>
double averageMs(Scene& scene, int frames, int& f) {
    // The caller keeps the frame counter, so the left-right sway and the label sequence carry on
    // from one call to the next.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) scene.frame(f++);
    return timer.nsecsElapsed() / 1e6 / frames;
}

void printRatio() {
    AdapterScene adapter;
    PlainScene plain;
    int fa = 0, fp = 0;
    // Warm-up frames, whose averages are thrown away so that first-time cache filling stays out of
    // the ratio.
    averageMs(adapter, 5, fa);
    averageMs(plain, 5, fp);
    double a = 0, p = 0;
    // The two scenes take turns in blocks of 40 frames, so a slow spell of the machine is likely
    // to touch both instead of skewing one. All blocks are the same length, so the mean of the
    // five averages is the mean over all 200 frames.
    for (int round = 0; round < 5; ++round) {
        a += averageMs(adapter, 40, fa);
        p += averageMs(plain, 40, fp);
    }
    a /= 5;
    p /= 5;
    // To look at what both sides drew: DISPLAY_BENCH_DUMP=prefix writes prefix-adapter.png and -scene.png.
    if (const QString prefix = qEnvironmentVariable("DISPLAY_BENCH_DUMP"); !prefix.isEmpty()) {
        // Each target still holds its last frame. Both scenes have drawn the same number of
        // frames, so the two pictures show the same positions and labels.
        adapter.target.save(prefix + QStringLiteral("-adapter.png"));
        plain.target.save(prefix + QStringLiteral("-scene.png"));
    }
    std::printf("display adapter frame: %.2f ms, QGraphicsScene frame: %.2f ms, ratio %.2f (target <= 1.3)\n",
                a, p, a / p);
}

}  // namespace

int main(int argc, char** argv) {
    // printRatio is handed over, not called here, because its scenes use pixmaps and fonts, which
    // need a living Qt application object.
    return bench_support::runQtBenchmarks(argc, argv, printRatio);
}
