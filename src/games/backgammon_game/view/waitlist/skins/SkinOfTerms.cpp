/*
 * Draws the rules of an offer as a row of lettered chips, lit for the rules in force and covered
 * for the others. The score picks which letters appear, and the record's rules string picks which
 * of them are lit. lit() reads that state back from the chip's cover.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfTerms.h"

#include "games/backgammon_game/view/waitlist/skins/SkinOfLabel.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kChipScale = 0.5;
constexpr double kChipGap = 8;
const char* const kBacks[] = {"backDouble", "backBeaver", "backJacoby", "backCrawford"};

// Any letter but D, B and J gives the Crawford back, which is how setData() gets it for C.
const char* backOf(QChar letter) {
    switch (letter.toLatin1()) {
        case 'D': return "backDouble";
        case 'B': return "backBeaver";
        case 'J': return "backJacoby";
        default: return "backCrawford";
    }
}
}  // namespace

bool SkinOfTerms::lit(const platform::MovieClip& chip) {
    const platform::DisplayObject* cover = chip.getChildByName(QStringLiteral("disabled"));
    return cover && !cover->visible();
}

void SkinOfTerms::setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) {
    m_id = id;
    // A score of 0 leaves the cell blank; recordsOf() gives it for an offer whose score is
    // missing.
    if (!data || data->score == 0) return;
    m_userName = data->userName;
    // With rules "DJ", score 1 lights D and J and covers B; score 5 lights D, covers C and has no
    // chip for J.
    const QString letters = data->score == 1 ? QStringLiteral("DBJ") : QStringLiteral("DC");
    auto row = std::make_shared<platform::Sprite>();
    double x = 0;
    for (const QChar letter : letters) {
        auto chip = platform::art().create(QStringLiteral("VisualOfTerms"));
        chip->setScale(kChipScale);
        const bool on = data->rules.contains(letter);
        // At most one back is shown, and none on a covered chip.
        for (const char* back : kBacks)
            if (platform::DisplayObject* part = chip->getChildByName(QString::fromLatin1(back)))
                part->setVisible(on && qstrcmp(back, backOf(letter)) == 0);
        if (platform::DisplayObject* cover = chip->getChildByName(QStringLiteral("disabled"))) cover->setVisible(!on);
        if (auto* symbol = chip->getChildByName<platform::TextField>(QStringLiteral("symbolLabel")))
            symbol->setText(QString(letter));
        if (auto* caption = chip->getChildByName<platform::TextField>(QStringLiteral("label")))
            caption->setVisible(false);
        chip->setX(x);
        x += chip->width() + kChipGap;
        row->addChild(chip);
        m_chips.push_back(chip);
    }
    addChild(row);
    if (data->changed) {
        SkinOfLabel::drawChangedFrame(*this, cellWidth, cellHeight);
        // The frame spans the cell, so the chips are centred here; without a frame GridCell
        // centres the whole skin.
        row->setPosition((cellWidth - row->width()) / 2, (cellHeight - row->height()) / 2);
    }
}

}  // namespace bg
