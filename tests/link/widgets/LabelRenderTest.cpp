// A registered label as the player sees it: after each change of language the rendered label must
// be exactly what a text field shows with that language's text, font, size and bold face.
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

#include "link/resources/GameResourcesManager.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using link::GameResourcesManager;
using link::ModuleId;
using link::ResourceSettings;
using platform::TextField;

// Must be the same name in addResource() and registerObject(), since the label looks its key up in
// this bundle.
const QString kBundle = QStringLiteral("resources");

// Draws the field alone on a white stage at a fixed place and size, so two images can differ only
// through the field's text and format. It overwrites the field's position and size.
QImage renderField(const std::shared_ptr<TextField>& field) {
    platform::Stage stage(420, 80);
    stage.setColor(0xFFFFFF);
    field->setPosition(10, 10);
    field->setWidth(400);
    field->setHeight(60);
    stage.addChild(field);
    QImage image = stage.renderToImage();
    // The same label is drawn once per language, each time on a new local stage, so it is taken
    // off this one before the stage goes away.
    stage.removeChild(field.get());
    return image;
}

// Pixels much darker than the white background: the glyphs.
int inkCount(const QImage& image) {
    // Glyph edges are smoothed, so only pixels below half brightness count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

TEST(LabelRender, RegisteredLabelRedrawsInEachLanguagesGlyphs) {
    struct Case {
        const char* locale;
        const char* text;
        const char* family;
    };
    // The store starts in en_US and the cases run Georgian, Russian, English, so each pass is a
    // real change of language, including the way back to the first one.
    const Case cases[] = {
        {"ka_GE", "დაკავშირება", "Noto Sans Georgian"},
        {"ru_RU", "Подключение", "Noto Sans"},
        {"en_US", "Connecting", "Noto Sans"},
    };
    GameResourcesManager store(ResourceSettings::forModule(ModuleId::BackgammonGame));
    store.addResource(kBundle);
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    store.setLocale(QStringLiteral("en_US"));
    QString document = QStringLiteral("<locales>");
    // Each language becomes an element named after its locale, holding key=value lines that end in
    // CR LF; %1 fills both the opening and the closing tag.
    for (const Case& c : cases)
        document += QStringLiteral("<%1>words.connecting=%2\r\n</%1>")
                        .arg(QString::fromUtf8(c.locale), QString::fromUtf8(c.text));
    store.loadResourcesLocally(document + QStringLiteral("</locales>"));

    auto label = std::make_shared<TextField>();
    // Registered once, before the loop; from here on only setLocale() changes the label. It is
    // registered with 33 while the reference below is drawn at 32, so the match also fixes that
    // difference of one.
    store.registerObject(label.get(), 33, QStringLiteral("text"), kBundle,
                         QStringLiteral("words.connecting"));
    std::vector<QImage> shown;
    for (const Case& c : cases) {
        store.setLocale(QString::fromUtf8(c.locale));
        const QImage image = renderField(label);

        // Built without the store, so the expected look does not depend on the code under test.
        auto reference = std::make_shared<TextField>();
        platform::TextFormat format;
        format.font = QString::fromUtf8(c.family);
        format.size = 32;
        format.bold = true;
        reference->setDefaultTextFormat(format);
        reference->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(image, renderField(reference)) << c.locale;
        // Two blank images would be equal as well; the ink count proves that glyphs were drawn.
        EXPECT_GT(inkCount(image), 200) << c.locale;
        shown.push_back(image);
    }
    // Guards against a label that keeps one language's picture, and against texts that all render
    // as the same placeholder boxes.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[0], shown[2]);
}

}  // namespace
