/*
 * Turns one record into a row of cells: bindData creates a child for each column, and resize gives
 * the children their places and sizes. After a bind, m_texts runs parallel to m_columns, with a
 * null where the user cell stands, so one index serves both. The text fields are registered with
 * the shared lobby texts by raw pointer and have to be released there before the row lets go of
 * them.
 */
#include "games/domino_lobby/view/DetailsGridItem.h"

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/view/SkinOfUserTournaments.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace domlobby {

namespace {
const QString kRowArt = QStringLiteral("VisualOfGridRow");
constexpr QRgb kGrey = 0x999999;
constexpr QRgb kValue = 0xFDFDFD;

// "BUY IN" becomes "Buy in"; the empty check guards the access to out[0].
QString lowerFirstUpper(const QString& text) {
    QString out = text.toLower();
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}
}  // namespace

DetailsGridItem::DetailsGridItem(const ViewContext& context, const std::vector<Column>& columns,
                                 const link::Json& record)
    : kit::BaseGridItem(record, {}, platform::art().create(kRowArt)), m_context(context), m_columns(columns) {
    setMouseChildren(false);
    bindData();
}

DetailsGridItem::~DetailsGridItem() {
    drop();
}

// Looks for a translation under "row." plus the value first, then under the value itself, and
// takes an empty translation as not found. With neither, "OPEN" is shown as " Open".
QString DetailsGridItem::labelText(const kit::LobbyTexts& texts, const link::Json& value) {
    if (!CellRows::truthy(value)) return QString();
    const QString v = CellRows::text(value);
    const std::optional<QString> row = texts.find ? texts.find(QStringLiteral("row.") + v) : std::nullopt;
    if (row && !row->isEmpty()) return QStringLiteral(" ") + *row;
    const std::optional<QString> own = texts.find ? texts.find(v) : std::nullopt;
    if (own && !own->isEmpty()) return *own + QStringLiteral(" ");
    return QStringLiteral(" ") + lowerFirstUpper(v);
}

// Can run repeatedly: a second call finds no texts and no user cell. Rebinding, dispose and the
// destructor all come through here.
void DetailsGridItem::drop() {
    for (const auto& text : m_texts) {
        if (text) m_context.kit.texts.release(text.get());
    }
    m_texts.clear();
    if (m_user) m_user->clear();
    m_user.reset();
}

void DetailsGridItem::bindData() {
    drop();
    const auto& texts = m_context.kit.texts;
    for (const Column& column : m_columns) {
        const link::Json& value = CellRows::member(bindObj(), column.name.toUtf8().constData());
        if (column.cell == Cell::UserName) {
            m_user = std::make_shared<SkinOfUserTournaments>(m_context);
            addChild(m_user);
            // Holds the column's index: with a user column first and a label second, the label is
            // still textCell(1).
            m_texts.push_back(nullptr);
            continue;
        }
        auto field = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.align = platform::TextAlign::Center;
        format.color = column.cell == Cell::Info ? kValue : kGrey;
        field->setDefaultTextFormat(format);
        field->setSelectable(false);
        if (texts.bind) texts.bind(field.get(), QString(), kTextSize);
        if (column.cell == Cell::Info) {
            const QString caption = texts.textOr(CellRows::text(CellRows::member(value, "text1")));
            const QString shown = texts.textOr(CellRows::text(CellRows::member(value, "text2")));
            field->setText(caption + QStringLiteral(": ") + shown);
        } else {
            field->setText(labelText(texts, value));
        }
        addChild(field);
        m_texts.push_back(field);
    }
    // m_width is 0 while the constructor binds, so the first layout waits for the grid. A later
    // rebind reuses the last width, or its new cells would stay unplaced.
    if (m_width > 0) resize(m_width, {});
}

void DetailsGridItem::dispose() {
    drop();
    kit::BaseGridItem::dispose();
}

platform::TextField* DetailsGridItem::textCell(size_t column) const {
    return column < m_texts.size() ? m_texts[column].get() : nullptr;
}

// One unit more than the art, so 71 with the fallback height of 70, the same as DetailsGrid's
// kRowHeight.
double DetailsGridItem::rowHeight() const {
    return (view() ? view()->height() : 70) + 1;
}

// At width 1000, columns of 30 and 70 percent get 300 at x 0 and 700 at x 300. A text in the first
// is 280 wide at x 10.
void DetailsGridItem::resize(double width, const std::vector<double>& /*itemPositions*/) {
    if (width <= 0) return;
    m_width = width;
    kit::BaseGridItem::resize(width, {});
    const double h = view() ? view()->height() : 70;
    double x = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const double w = width * m_columns[i].percentage / 100;
        if (m_columns[i].cell == Cell::UserName && m_user) {
            const link::Json& value = CellRows::member(bindObj(), m_columns[i].name.toUtf8().constData());
            m_user->setPosition(x, 0);
            // The user cell gets its record here and not in bindData, because the data carries the
            // cell's size.
            m_user->setData(link::Json{{"cellWidth", w}, {"cellHeight", h}, {"initCellWidth", w}, {"percentage",
                                        m_columns[i].percentage}, {"id", 0}, {"data", value}});
        } else if (auto* field = textCell(i)) {
            // The width goes in before the text height is read, and the height before the field is
            // centred, since each step uses the one before.
            field->setWidth(std::max(0.0, w - 20));
            field->setHeight(field->textHeight() + 5);
            field->setPosition(x + 10, (h - field->height()) / 2);
        }
        x += w;
    }
}

}  // namespace domlobby
