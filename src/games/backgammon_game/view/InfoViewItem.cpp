/*
 * Builds one info item in its constructor and, for a label, updates it later. The type picks the
 * drawing method, and only that method creates fields or chips, so the caption and value pointers
 * stay null for every type but LABEL. Texts are registered with the shared text store under their
 * keys; the caption's colon is not part of the key and is put back after the text is replaced.
 */
#include "games/backgammon_game/view/InfoViewItem.h"

#include "games/backgammon_game/view/TableTexts.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {

platform::TextFormat valueFormat() {
    platform::TextFormat format;
    format.size = InfoViewItem::kFontSize;
    format.bold = true;
    return format;
}

// Ties a term's letter in the rules text to its caption key and to the artwork child made visible
// when the chip is lit.
struct Term {
    QString letter;
    QString captionKey;
    QString back;
};
const Term kDouble{QStringLiteral("D"), QStringLiteral("words.double"), QStringLiteral("backDouble")};
const Term kBeaver{QStringLiteral("B"), QStringLiteral("words.beaver"), QStringLiteral("backBeaver")};
const Term kJacoby{QStringLiteral("J"), QStringLiteral("words.jacoby"), QStringLiteral("backJacoby")};
const Term kCrawford{QStringLiteral("C"), QStringLiteral("words.crawford"), QStringLiteral("backCrawford")};
const Term* const kTerms[] = {&kDouble, &kBeaver, &kJacoby, &kCrawford};

}  // namespace

InfoViewItem::InfoViewItem(unsigned type, Data data) : m_type(type), m_data(std::move(data)) {
    if (m_type == LABEL) {
        drawLabel();
    } else if (m_type == TERMS) {
        drawTerms();
    }
}

InfoViewItem::~InfoViewItem() = default;

void InfoViewItem::keepColon() {
    // The check makes repeated calls harmless: a caption that already ends in a colon does not get
    // a second one.
    if (!m_caption->text().endsWith(QLatin1Char(':'))) m_caption->appendText(QStringLiteral(":"));
}

void InfoViewItem::drawLabel() {
    link::GameResourcesManager& texts = tableTexts();
    m_caption = std::make_shared<platform::TextField>();
    m_value = std::make_shared<platform::TextField>();
    for (const auto& field : {m_caption, m_value}) {
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setWidth(kWidth);
        addChild(field);
    }
    m_caption->setTextColor(0x666666);
    m_value->setTextColor(0xFFFFFF);
    m_caption->setText(m_data.labelText);
    texts.registerObject(m_caption.get(), kFontSize, kTextProperty, kResources, m_data.labelText);
    keepColon();
    // The store writes the key's text again on a language change; the colon stays.
    m_caption->addEventListener(link::LocaleTextStore::CHANGE, this,
                                [this](platform::Event&) { keepColon(); });
    // Both fields take this height, and the value starts 2 below the caption: a text height of 25
    // gives height 30 and y = 32.
    const double height = m_caption->textHeight() + 5;
    m_caption->setHeight(height);
    m_value->setHeight(height);
    m_value->setY(height + 2);
    m_value->setDefaultTextFormat(valueFormat());
}

void InfoViewItem::updateLabelItem(const QString& value, const QString& captionKey) {
    if (m_type != LABEL) return;
    link::GameResourcesManager& texts = tableTexts();
    if (!captionKey.isEmpty()) {
        m_caption->setText(captionKey);
        texts.registerObject(m_caption.get(), kFontSize, kTextProperty, kResources, captionKey);
        keepColon();
    }
    texts.registerObject(m_value.get(), kFontSize, kTextProperty, kResources, QString());
    // A value that finds a text in the bundle is registered as a key; otherwise it is shown
    // literally, as with an amount such as 12.50.
    if (!texts.getString(kResources, value).isEmpty()) {
        texts.registerObject(m_value.get(), kFontSize, kTextProperty, kResources, value);
    } else {
        m_value->setText(value);
    }
    // The bold format goes both on the text just shown and, merged over the current default, into
    // the default format.
    m_value->setTextFormat(valueFormat());
    platform::TextFormat format = m_value->defaultTextFormat();
    format.merge(valueFormat());
    m_value->setDefaultTextFormat(format);
}

std::shared_ptr<platform::MovieClip> InfoViewItem::makeChip(const QString& letter,
                                                            const QString& captionKey) {
    auto chip = platform::art().create(RULES_SYMBOL);
    const Term* term = nullptr;
    // One pass hides all four backs and finds the letter's term; an unknown letter leaves term
    // null and the chip unlit.
    for (const Term* each : kTerms) {
        if (platform::DisplayObject* back = chip->getChildByName(each->back)) back->setVisible(false);
        if (each->letter == letter) term = each;
    }
    // A plain substring test: the rules D|B light D and B and leave J covered.
    const bool on = term && m_data.rules.contains(letter);
    if (platform::DisplayObject* cover = chip->getChildByName(QStringLiteral("disabled")))
        cover->setVisible(!on);
    if (on) {
        if (platform::DisplayObject* back = chip->getChildByName(term->back)) back->setVisible(true);
    }
    if (auto* symbol = chip->getChildByName<platform::TextField>(QStringLiteral("symbolLabel"))) {
        symbol->setText(letter);
        symbol->setSelectable(false);
        symbol->setMouseEnabled(false);
    }
    if (auto* label = chip->getChildByName<platform::TextField>(QStringLiteral("label"))) {
        label->setSelectable(false);
        label->setMouseEnabled(false);
        label->setText(captionKey);
        tableTexts().registerObject(label, 27, kTextProperty, kResources, captionKey);
        label->setWidth(label->textWidth() + 20);
    }
    addChild(chip);
    m_chips.push_back(chip);
    return chip;
}

void InfoViewItem::drawTerms() {
    if (m_data.rules.isEmpty()) return;
    auto chipD = makeChip(kDouble.letter, kDouble.captionKey);
    const double dRight = chipD->x() + chipD->width();
    if (m_data.score == 1) {
        // B is made before J, although J is placed first, because makeChip appends to m_chips and
        // that list runs left to right.
        auto chipB = makeChip(kBeaver.letter, kBeaver.captionKey);
        auto chipJ = makeChip(kJacoby.letter, kJacoby.captionKey);
        chipJ->setX(m_data.width - chipJ->width());
        // Centres B between D and J: dRight = 100, J at 300 and a width of 60 give 100 + 140 / 2 =
        // 170, with 70 free on each side.
        chipB->setX(dRight + (chipJ->x() - dRight - chipB->width()) / 2);
    } else {
        auto chipC = makeChip(kCrawford.letter, kCrawford.captionKey);
        chipC->setX(m_data.width - chipC->width());
    }
}

}  // namespace bg
