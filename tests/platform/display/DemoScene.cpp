/*
 * Builds a fixed scene on the given stage, with every position set by number so that the result
 * can be probed at known points. Small helpers make the labels and the coloured boxes; the
 * constructor adds each part to the stage and keeps pointers to the main ones for later use.
 */
#include "DemoScene.h"

#include "platform/display/ArtLibrary.h"
#include "platform/display/Fonts.h"
#include "platform/display/Shape.h"

namespace testing_support {

using namespace platform;

namespace {

std::shared_ptr<TextField> label(const QString& text, const QString& language, double y) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    // The font family follows the language, as the labels use Georgian, Cyrillic and Latin
    // letters.
    format.font = Fonts::familyForLanguage(language);
    format.size = 34;
    format.bold = true;
    format.color = 0x102040;
    field->setDefaultTextFormat(format);
    field->setAutoSize(TextField::AutoSize::Left);
    field->setText(text);
    field->setMouseEnabled(false);
    field->setPosition(70, y);
    return field;
}

std::shared_ptr<Sprite> filled(QRgb colour, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

DemoScene::DemoScene(Stage& stage) {
    stage.setColor(backgroundColour);

    panel = art().create(QStringLiteral("genericPanel"));
    // The grid is in the panel's own coordinates. When the size is set below, the corners outside
    // the grid keep their size while the middle stretches.
    panel->setScale9Grid(QRectF(40, 40, 220, 120));
    panel->setPosition(20, 20);
    panel->setWidth(440);
    panel->setHeight(240);
    stage.addChild(panel);
    georgian = label(QStringLiteral("გამარჯობა"), QStringLiteral("ka_GE"), 60);
    russian = label(QStringLiteral("Привет"), QStringLiteral("ru_RU"), 115);
    english = label(QStringLiteral("Hello"), QStringLiteral("en_US"), 170);
    // The loop walks plain pointers, and shared() turns each back into the owning pointer that
    // addChild receives.
    for (auto* f : {georgian.get(), russian.get(), english.get()}) stage.addChild(f->shared());

    outer = std::make_shared<Sprite>();
    outer->setPosition(700, 140);
    outer->setRotation(90);
    outer->setScale(2);
    inner = std::make_shared<Sprite>();
    // Cancels the outer turn, so only the doubling remains: the red box covers 80 x 40 stage units
    // from (700, 140).
    inner->setRotation(-90);
    inner->addChild(filled(0xE02020, 40, 20));
    auto button = art().create(QStringLiteral("genericButton"));
    // Half size inside the doubled container brings the button back to its natural size, at (700,
    // 200) on the stage.
    button->setScale(0.5);
    button->setPosition(0, 30);
    inner->addChild(button);
    outer->addChild(inner);
    stage.addChild(outer);

    masked = filled(0xF08020, 160, 160);
    masked->setPosition(560, 300);
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0);
    // The shape stays at the origin, so these are stage coordinates. They match the centre of the
    // square, 560 + 80 and 300 + 80, and the radius leaves 20 units cut off at each side.
    disc->graphics().drawCircle(640, 380, 60);
    stage.addChild(masked);
    stage.addChild(disc);
    masked->setMask(disc);

    glowing = filled(0x2040E0, 60, 60);
    glowing->setPosition(120, 380);
    GlowFilter glow;
    glow.color = 0xFF3030;
    glow.blurX = glow.blurY = 16;
    glow.strength = 3;
    glowing->setFilters({glow});
    stage.addChild(glowing);

    light = art().create(QStringLiteral("genericLight"));
    // Holding one frame keeps the picture independent of the time that passes.
    light->gotoAndStop(3);
    light->setPosition(330, 390);
    stage.addChild(light);
}

}  // namespace testing_support
