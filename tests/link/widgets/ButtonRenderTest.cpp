// The grey and yellow buttons as drawn: faces stretched to the asked size with their corners kept
// (nine-slice), the localised label centred on the face.
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>

#include "link/resources/GameResourcesManager.h"
#include "link/widgets/ButtonSimple.h"
#include "link/widgets/Tunner.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using link::GameResourcesManager;
using link::ModuleId;
using link::ResourceSettings;
using link::Tunner;

constexpr QRgb kBackground = 0x203040;
constexpr int kW = 300;
constexpr int kH = 80;

struct Faces {
    QImage image;
    QRect grey{20, 20, kW, kH};
    QRect yellow{20, 130, kW, kH};
    QRect stretched{20, 240, kW, kH};  // a grey face without nine-slice
};

Faces renderButtons() {
    GameResourcesManager store(ResourceSettings::forModule(ModuleId::DominoGame));
    store.addResource(QStringLiteral("resources"));
    store.setLanguages({QStringLiteral("en_US")});
    store.setLocale(QStringLiteral("en_US"));
    store.loadResourcesLocally(
        QStringLiteral("<locales><en_US>words.no=No\r\nwords.ok=OK\r\n</en_US></locales>"));

    Faces faces;
    platform::Stage stage(340, 340);
    stage.setColor(kBackground);
    auto grey = Tunner::tuneUpGreyButton(store, QStringLiteral("words.no"), kW, kH, 26);
    auto yellow = Tunner::tuneUpYellowButton(store, QStringLiteral("words.ok"), kW, kH, 26);
    auto stretched = Tunner::tuneUpGreyButton(store, QStringLiteral("words.no"), kW, kH, 26, false);
    grey->setPosition(faces.grey.x(), faces.grey.y());
    yellow->setPosition(faces.yellow.x(), faces.yellow.y());
    stretched->setPosition(faces.stretched.x(), faces.stretched.y());
    stage.addChild(grey);
    stage.addChild(yellow);
    stage.addChild(stretched);
    faces.image = stage.renderToImage();
    return faces;
}

bool isGreyFace(QRgb c) {
    return qAbs(qRed(c) - qGreen(c)) < 12 && qAbs(qGreen(c) - qBlue(c)) < 12 && qGray(c) > 140;
}
bool isYellowFace(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 140 && qBlue(c) < 120;
}
bool isDark(QRgb c) {
    return qGray(c) < 110;
}

// The box around the label's dark glyph pixels, inside the face's border.
QRect inkBox(const QImage& image, const QRect& face) {
    QRect box;
    for (int y = face.top() + 8; y < face.bottom() - 8; ++y)
        for (int x = face.left() + 8; x < face.right() - 8; ++x)
            if (qGray(image.pixel(x, y)) < 60) box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(ButtonRender, FacesFillTheAskedSizeInTheirColours) {
    const Faces f = renderButtons();
    for (const QPoint& at :
         {QPoint(12, kH / 2), QPoint(kW - 16, kH / 2), QPoint(kW / 2, 30), QPoint(40, kH - 12)}) {
        EXPECT_TRUE(isGreyFace(f.image.pixel(f.grey.topLeft() + at))) << at.x() << "," << at.y();
        EXPECT_TRUE(isYellowFace(f.image.pixel(f.yellow.topLeft() + at))) << at.x() << "," << at.y();
    }
    // Beyond the asked size (and the glow) the stage shows.
    EXPECT_EQ(f.image.pixel(f.grey.right() + 12, f.grey.center().y()) & 0xFFFFFF, kBackground);
    EXPECT_EQ(f.image.pixel(f.yellow.center().x(), f.yellow.bottom() + 12) & 0xFFFFFF, kBackground);
}

// Dark border pixels on the face's middle row, across its left edge.
int leftBorderWidth(const QImage& image, const QRect& face) {
    int dark = 0;
    for (int x = face.left() - 4; x < face.left() + 12; ++x)
        dark += isDark(image.pixel(x, face.center().y())) ? 1 : 0;
    return dark;
}

TEST(ButtonRender, NineSliceKeepsTheBorderWidth) {
    const Faces f = renderButtons();
    // The 2-unit border stays about 2 wide on a nine-sliced face of 300 x 80 ...
    EXPECT_LE(leftBorderWidth(f.image, f.grey), 2);
    EXPECT_LE(leftBorderWidth(f.image, f.yellow), 2);
    EXPECT_TRUE(isGreyFace(f.image.pixel(f.grey.left() + 6, f.grey.center().y())));
    // ... while a face stretched as a whole widens it with the rest (300 / 155 times).
    EXPECT_GE(leftBorderWidth(f.image, f.stretched), 3);
}

TEST(ButtonRender, LabelsAreCentredOnTheirFaces) {
    const Faces f = renderButtons();
    for (const QRect& face : {f.grey, f.yellow}) {
        const QRect ink = inkBox(f.image, face);
        ASSERT_FALSE(ink.isEmpty()) << face.y();
        EXPECT_GT(ink.width(), 20) << face.y();
        EXPECT_NEAR(ink.center().x(), face.center().x(), 3) << face.y();
        EXPECT_NEAR(ink.center().y(), face.center().y(), 5) << face.y();
    }
}

}  // namespace
