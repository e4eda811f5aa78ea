/*
 * Stacks two labels and a centred row of rule badges in one cell. setData reads the nested "Data"
 * record, creates the labels and badges, and ends in resize, which fits the labels and then has
 * placeBadges stack everything from the new heights. The badges' letter fields come out of the
 * artwork but are registered in the text store, so they are tracked separately and released in
 * drop together with the two labels.
 */
#include "kit/datagrid/SkinOfType.h"

#include "kit/datagrid/CellText.h"
#include "link/codec/JsonFields.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
// Letters other than D, B and J, among them the "C" of a series, share the last background.
const char* backOf(QChar letter) {
    switch (letter.toLatin1()) {
        case 'D':
            return "backDouble";
        case 'B':
            return "backBeaver";
        case 'J':
            return "backJacoby";
        default:
            return "backCrawford";
    }
}
}  // namespace

SkinOfType::SkinOfType(link::GameResourcesManager* texts) : m_texts(texts) {
    setMouseChildren(false);
}

SkinOfType::~SkinOfType() {
    drop();
}

// The letter fields are held in m_badgeLabels as well, so they are still alive to be released here
// before the badges go.
void SkinOfType::drop() {
    removeChildren();
    CellText::release(m_texts, m_variant);
    CellText::release(m_texts, m_speed);
    for (auto& label : m_badgeLabels) CellText::release(m_texts, label);
    m_badgeLabels.clear();
    m_badges.clear();
}

// Read from the cover alone: a badge whose artwork has no "disabled" part counts as unlit,
// whatever it was made with.
bool SkinOfType::isLit(const platform::MovieClip& badge) {
    const platform::DisplayObject* cover = badge.getChildByName(QStringLiteral("disabled"));
    return cover && !cover->visible();
}

std::shared_ptr<platform::MovieClip> SkinOfType::makeBadge(QChar letter, bool lit) {
    auto badge = platform::art().create(BADGE_SYMBOL);
    // All four backgrounds are hidden first, so a lit badge shows just its own and an unlit one
    // shows none. Parts the artwork lacks are skipped.
    for (const char* back : {"backDouble", "backBeaver", "backJacoby", "backCrawford"})
        if (platform::DisplayObject* part = badge->getChildByName(QString::fromLatin1(back)))
            part->setVisible(false);
    if (platform::DisplayObject* cover = badge->getChildByName(QStringLiteral("disabled")))
        cover->setVisible(!lit);
    if (lit)
        if (platform::DisplayObject* back = badge->getChildByName(QString::fromLatin1(backOf(letter))))
            back->setVisible(true);
    if (auto* label = badge->getChildByName<platform::TextField>(QStringLiteral("symbolLabel"))) {
        if (m_texts)
            m_texts->registerObject(label, BADGE_FONT_SIZE, QStringLiteral("text"),
                                    QStringLiteral("resources"), {});
        // Set after the registration, so that the letter is what the label ends up showing.
        label->setText(QString(letter));
        label->setTextColor(lit ? 0xFFFFFF : 0x000000);
        label->setSelectable(false);
        // The badge holds the field; keep it registered only while the badge stands.
        m_badgeLabels.push_back(std::static_pointer_cast<platform::TextField>(label->shared()));
    }
    return badge;
}

void SkinOfType::setData(const CellData& data) {
    drop();
    m_id = data.id;
    m_designWidth = data.initCellWidth;
    const link::Json& inner = link::JsonFields::member(data.data, "Data");
    const QString variation = link::JsonFields::text(inner, "variation");
    const QString speed = link::JsonFields::text(inner, "speed");
    // Both names are required: with one of them missing the cell stays blank, badges included.
    if (variation.isEmpty() || speed.isEmpty()) return;
    const QString terms = link::JsonFields::text(inner, "terms");
    const QString scoreText = link::JsonFields::text(inner, "score");

    auto capitalise = [](platform::TextField& field) { field.setText(CellText::capitalised(field.text())); };
    m_variant = CellText::make(m_texts, variation);
    capitalise(*m_variant);
    m_variant->setHeight(m_variant->textHeight() + 5);
    addChild(m_variant);
    m_speed = CellText::make(m_texts, speed);
    capitalise(*m_speed);
    m_speed->setHeight(m_speed->textHeight() + 5);
    addChild(m_speed);

    bool isNumber = false;
    const int score = scoreText.trimmed().toInt(&isNumber);
    // A score that is no number, or 0, gives no badges. A score of 1 gives D, B and J; any other,
    // such as 5, gives D and C.
    if (isNumber && score != 0) {
        std::vector<QChar> letters{u'D'};
        if (score == 1)
            letters.insert(letters.end(), {u'B', u'J'});
        else
            letters.push_back(u'C');
        for (QChar letter : letters) {
            // The search is case-sensitive. With score 1 and terms "DB", the D and B badges are
            // lit and J stands unlit.
            auto badge = makeBadge(letter, terms.contains(letter));
            addChild(badge);
            m_badges.push_back(badge);
        }
    }
    resize(data.cellWidth, data.cellHeight);
}

void SkinOfType::placeBadges() {
    // The two labels are created together, so testing one covers both.
    if (!m_variant) return;
    m_speed->setPosition(0, m_variant->y() + m_variant->height());
    double total = 0;
    for (const auto& badge : m_badges) total += badge->width();
    if (!m_badges.empty()) total += BADGE_GAP * static_cast<double>(m_badges.size() - 1);
    // Centres the row under the variant: three badges 40 wide with gaps of 8 take 136, so under a
    // label 200 wide they start at 32, 80 and 128. A row wider than the label hangs over equally
    // on both sides.
    double x = m_variant->x() + (m_variant->width() - total) / 2;
    const double y = m_speed->y() + m_speed->height();
    for (const auto& badge : m_badges) {
        badge->setPosition(x, y);
        x += badge->width() + BADGE_GAP;
    }
}

void SkinOfType::resize(double width, double) {
    if (!m_variant) return;
    const double w = CellText::widthFor(width, m_designWidth);
    // The width comes first because the fit depends on it, and the height last because it depends
    // on the fit. The badges are placed after the loop, from the final heights.
    for (const auto& field : {m_variant, m_speed}) {
        field->setWidth(w);
        // A variant's name in a wide script may be longer than the column.
        CellText::fitText(*field, field->text(), false);
        field->setHeight(field->textHeight() + 5);
    }
    placeBadges();
}

void SkinOfType::clear() {
    drop();
}

}  // namespace kit
