#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "kit/LobbyButton.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

// The lobby button's caption at the store's size, in each language and a long translation: its
// box holds the whole line (nothing below the baseline is cut) inside the face, drawn at the
// stage scales of the wide and the narrow phone screens.
namespace {

class LobbyButtonTest : public ::testing::Test {
protected:
    LobbyButtonTest() {
        store.addResource(QStringLiteral("resources"));
        store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ka_GE"), QStringLiteral("ru_RU")});
        store.setLocale(QStringLiteral("en_US"));
        face = button->getBounds(button.get());
        label = button->getChildByName<platform::TextField>(QStringLiteral("label"));
        stage->addChild(button);
        button->setPosition(10, 10);
    }
    void show(const QString& locale, const QString& text) {
        store.loadResourcesLocally(QStringLiteral("<locales><%1>words.lobby=%2\r\n</%1></locales>").arg(locale, text));
        store.setLocale(locale);
    }
    // The box holds the whole line inside the face.
    void expectFitted(const QString& what) const {
        EXPECT_GE(label->height(), label->textHeight()) << what.toStdString();
        EXPECT_LE(label->textWidth(), label->width()) << what.toStdString();
        const QRectF box = label->getBounds(button.get());
        EXPECT_TRUE(face.contains(box)) << what.toStdString() << ": box " << box.x() << "," << box.y() << " "
                                        << box.width() << "x" << box.height();
    }

    testing_support::ManualClock clock;
    link::GameResourcesManager store{link::ResourceSettings::forModule(link::ModuleId::BackgammonGame)};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(300, 100);
    std::shared_ptr<platform::MovieClip> button = kit::makeLobbyButton(store);
    QRectF face;
    platform::TextField* label = nullptr;
};

}  // namespace

TEST_F(LobbyButtonTest, TheCaptionFitsItsBoxInsideTheFaceAtEveryScale) {
    ASSERT_NE(label, nullptr);
    const struct {
        const char* locale;
        const char* text;
    } captions[] = {{"en_US", "Lobby"}, {"ru_RU", "Лобби"}, {"ka_GE", "ლობი"}, {"en_US", "Back to the lobby"}};
    for (const auto& caption : captions) {
        const QString text = QString::fromUtf8(caption.text);
        show(QString::fromLatin1(caption.locale), text);
        ASSERT_EQ(label->text(), text);
        expectFitted(text);
        // Drawn as built and with a box far taller than the line: the same pixels unless the
        // built box cut the line.
        const double height = label->height();
        for (const double scale : {1.0, 720.0 / 1080, 390.0 / 1080}) {
            const QSize size(qRound(300 * scale), qRound(100 * scale));
            label->setHeight(height);
            const QImage built = stage->renderToImage(size);
            label->setHeight(height + 100);
            const QImage uncut = stage->renderToImage(size);
            EXPECT_TRUE(built == uncut) << caption.text << " is cut at scale " << scale;
        }
        label->setHeight(height);
    }
}

TEST_F(LobbyButtonTest, TheCaptionIsFittedAgainWhenTheLanguageChanges) {
    ASSERT_NE(label, nullptr);
    store.loadResourcesLocally(
        QStringLiteral("<locales><en_US>words.lobby=Lobby\r\n</en_US><ka_GE>words.lobby=ლობი\r\n</ka_GE>"
                       "<ru_RU>words.lobby=Назад в лобби\r\n</ru_RU></locales>"));
    for (const char* locale : {"ru_RU", "en_US", "ka_GE"}) {
        store.setLocale(QString::fromLatin1(locale));
        expectFitted(QString::fromLatin1(locale));
    }
}
