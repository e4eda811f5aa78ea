/*
 * Lays out, paints and edits a block of text in a single format. Setters that affect measurements
 * go through relayout(), which rebuilds the line table in ensureLayout() and then fits the box if
 * auto-sizing is on; the others only ask for a repaint. Caret and anchor are indices into m_text,
 * and they serve as layout positions too because displayText() keeps the length unchanged. Keys
 * come in through keyInput(), whose edits change m_text directly and must end in userEdited(),
 * which lays out again and dispatches the change event.
 */
#include "platform/display/TextField.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <climits>

#include "platform/display/EventTypes.h"
#include "platform/display/Fonts.h"

namespace platform {
namespace {

// Far wider than real text, so that an unwrapped line has room; its real extent is read from
// naturalTextWidth() instead.
constexpr double kUnwrappedWidth = 1e6;

}  // namespace

TextField::TextField() {
    relayout();
}

TextField::~TextField() = default;

// Collapses any selection and keeps the caret where it was, or at the end of a shorter text. The
// character limit and m_restrict are not applied here; they hold for typed and pasted input only.
void TextField::setText(const QString& text) {
    if (text == m_text && !m_layoutDirty) return;
    m_text = text;
    m_caret = m_anchor = std::min(m_caret, length());
    m_anchor = m_caret;
    relayout();
}

void TextField::appendText(const QString& text) {
    setText(m_text + text);
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    m_format.merge(format);
    relayout();
}

void TextField::setTextFormat(const TextFormat& format) {
    setDefaultTextFormat(format);
}

// Colour changes no measurement and paintContent() reads it afresh, so the layout can stay.
void TextField::setTextColor(QRgb color) {
    m_format.color = color;
    invalidate();
}

void TextField::setType(Type type) {
    m_type = type;
    invalidate();
}

void TextField::setAutoSize(AutoSize mode) {
    m_autoSize = mode;
    relayout();
}

void TextField::setWordWrap(bool on) {
    m_wordWrap = on;
    relayout();
}

// Stars have other widths than the characters they stand for, so the lines must be measured again.
void TextField::setDisplayAsPassword(bool on) {
    m_password = on;
    relayout();
}

void TextField::setBackground(bool on) {
    m_background = on;
    invalidate();
}

void TextField::setBackgroundColor(QRgb color) {
    m_backgroundColor = color;
    invalidate();
}

void TextField::setBorder(bool on) {
    m_border = on;
    invalidate();
}

void TextField::setBorderColor(QRgb color) {
    m_borderColor = color;
    invalidate();
}

// The width is given as it appears after scaling and is stored unscaled: 100 at a scale of 2 gives
// a box of 50. A scale of 0 counts as 1 to avoid dividing by it. With auto-size on and no word
// wrap, relayout() replaces the value by the fitted width.
void TextField::setWidth(double w) {
    m_boxWidth = std::max(0.0, w / (scaleX() == 0 ? 1 : std::abs(scaleX())));
    relayout();
}

// Lines do not depend on the height, so a repaint is enough. With auto-size on, the next
// relayout() overwrites this value.
void TextField::setHeight(double h) {
    m_boxHeight = std::max(0.0, h / (scaleY() == 0 ? 1 : std::abs(scaleY())));
    invalidate();
}

double TextField::textWidth() const {
    ensureLayout();
    return m_textWidth;
}

double TextField::textHeight() const {
    ensureLayout();
    return m_textHeight;
}

int TextField::numLines() const {
    ensureLayout();
    return static_cast<int>(m_lines.size());
}

// The ends are clamped but not sorted: begin becomes the anchor and end the caret, so a selection
// can run backwards.
void TextField::setSelection(int begin, int end) {
    m_anchor = std::clamp(begin, 0, length());
    m_caret = std::clamp(end, 0, length());
    invalidate();
}

// Replaces characters one for one, so that an index means the same place in m_text and in the
// layout. "a\r\nb" becomes a, a zero-width space, a line separator and b: four characters, one
// break. A password shows a star even for a line break.
QString TextField::displayText() const {
    QString shown = m_password ? QString(m_text.size(), QLatin1Char('*')) : m_text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n')
            shown[i] = QChar(0x200B);  // one break for "\r\n", same length as the text
        else if (shown[i] == u'\n' || shown[i] == u'\r')
            shown[i] = QChar::LineSeparator;
    }
    return shown;
}

void TextField::ensureLayout() const {
    if (!m_layoutDirty) return;
    // Cleared before the work starts; whoever changes text, format or box width must set it again
    // through relayout().
    m_layoutDirty = false;
    m_layout = std::make_unique<QTextLayout>(displayText(), Fonts::font(m_format));
    QTextOption option;
    option.setWrapMode(m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    const double available = std::max(0.0, m_boxWidth - 2 * kGutter);
    const double leading = m_format.leading.value_or(0);
    m_lines.clear();
    m_textWidth = 0;
    double y = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid()) break;
        // The width has to be set first, as it decides how much text the line takes; its length
        // and size are read only afterwards.
        line.setLineWidth(m_wordWrap ? available : kUnwrappedWidth);
        line.setPosition(QPointF(0, y));
        Line l;
        l.start = line.textStart();
        l.length = line.textLength();
        l.y = y;
        l.width = line.naturalTextWidth();
        l.height = line.height();
        m_textWidth = std::max(m_textWidth, l.width);
        m_lines.push_back(l);
        y += l.height + leading;
    }
    m_layout->endLayout();
    // y includes the leading after the last line, which is no part of the text: two lines of 15
    // with a leading of 3 bring y to 36 and give a height of 33.
    m_textHeight = m_text.isEmpty() ? 0 : std::max(0.0, y - leading);
    if (m_text.isEmpty()) m_textWidth = 0;
    // An unwrapped auto-sized field aligns within its longest line, because relayout() fits the
    // box to that width only after this runs.
    const double area = m_autoSize != AutoSize::None && !m_wordWrap ? m_textWidth : available;
    const TextAlign align = m_format.align.value_or(TextAlign::Left);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Line& l = m_lines[i];
        // Aligned by hand, since Qt would align an unwrapped line within its huge nominal width.
        if (align == TextAlign::Center)
            l.x = (area - l.width) / 2;
        else if (align == TextAlign::Right)
            l.x = area - l.width;
        m_layout->lineAt(static_cast<int>(i)).setPosition(QPointF(l.x, l.y));
    }
}

void TextField::relayout() {
    m_layoutDirty = true;
    ensureLayout();
    if (m_autoSize != AutoSize::None) {
        const double lineHeight = QFontMetricsF(Fonts::font(m_format)).height();
        // An empty field has a text height of 0 but still keeps the height of one line.
        const double newHeight = (m_text.isEmpty() ? lineHeight : m_textHeight) + 2 * kGutter;
        if (!m_wordWrap) {
            const double newWidth = m_textWidth + 2 * kGutter;
            double shift = 0;
            // Shrinking a box from 100 to 60 moves x by 20 for Center, so the middle stays in
            // place, and by 40 for Right, so the right edge does. The old m_boxWidth is needed
            // here, so it is replaced only afterwards.
            if (m_autoSize == AutoSize::Center) shift = (m_boxWidth - newWidth) / 2;
            if (m_autoSize == AutoSize::Right) shift = m_boxWidth - newWidth;
            m_boxWidth = newWidth;
            if (shift != 0) setX(x() + shift * scaleX());
        }
        m_boxHeight = newHeight;
    }
    invalidate();
}

QRectF TextField::contentBounds() const {
    return QRectF(0, 0, m_boxWidth, m_boxHeight);
}

bool TextField::hitContent(QPointF local) const {
    return contentBounds().contains(local);
}

Qt::CursorShape TextField::pointerCursor() const {
    return m_type == Type::Input ? Qt::IBeamCursor : Qt::ArrowCursor;
}

void TextField::paintContent(QPainter& painter, const RenderContext&) const {
    ensureLayout();
    const QRectF box = contentBounds();
    if (box.isEmpty()) return;
    if (m_background) painter.fillRect(box, QColor::fromRgb(m_backgroundColor));
    painter.save();
    // Keeps overlong text inside the box. The clip lasts until restore(), after which the border
    // is drawn.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QColor::fromRgb(textColor()));
    QList<QTextLayout::FormatRange> selections;
    if (m_caretShown && m_caret != m_anchor) {
        QTextLayout::FormatRange range;
        range.start = selectionBeginIndex();
        range.length = selectionEndIndex() - selectionBeginIndex();
        range.format.setBackground(QColor(0x33, 0x99, 0xFF));
        range.format.setForeground(Qt::white);
        selections.append(range);
    }
    m_layout->draw(&painter, QPointF(kGutter, kGutter), selections);
    if (m_caretShown && m_type == Type::Input) {
        const QFontMetricsF metrics(Fonts::font(m_format));
        double cx = kGutter, cy = kGutter, ch = metrics.height();
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Line& l = m_lines[i];
            const bool last = i + 1 == m_lines.size();
            if (m_caret >= l.start && (m_caret < l.start + l.length || last)) {
                cx = kGutter + m_layout->lineAt(static_cast<int>(i)).cursorToX(m_caret);
                cy = kGutter + l.y;
                ch = l.height;
                break;
            }
        }
        painter.fillRect(QRectF(cx, cy, 1, ch), QColor::fromRgb(textColor()));
    }
    painter.restore();
    if (m_border) {
        painter.setPen(QColor::fromRgb(m_borderColor));
        painter.setBrush(Qt::NoBrush);
        // A one-unit pen is centred on its path, so the inset of a half keeps the border within
        // the box.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void TextField::setCaretShown(bool shown) {
    if (m_caretShown == shown) return;
    m_caretShown = shown;
    invalidate();
}

void TextField::placeCaretAt(QPointF local) {
    ensureLayout();
    if (m_lines.empty()) return;
    const double y = local.y() - kGutter;
    // A point below the text falls to the last line, and one above it matches the first line in
    // the loop.
    size_t index = m_lines.size() - 1;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (y < m_lines[i].y + m_lines[i].height) {
            index = i;
            break;
        }
    m_caret = m_anchor = m_layout->lineAt(static_cast<int>(index)).xToCursor(local.x() - kGutter);
    invalidate();
}

// Walks the whole pattern and lets the last match decide. A ^ switches between allowing and
// excluding, so "A-Z^Q" takes the capitals without Q. A pattern that begins with ^ starts from
// accepting everything, so "^0-9" refuses only digits. A backslash makes the next character
// literal, also at the end of a range.
bool TextField::allowed(QChar c) const {
    if (m_restrict.isEmpty()) return true;
    bool excluding = false;
    bool result = m_restrict.startsWith(u'^');
    for (qsizetype i = 0; i < m_restrict.size(); ++i) {
        QChar from = m_restrict[i];
        if (from == u'^') {
            excluding = !excluding;
            continue;
        }
        if (from == u'\\' && i + 1 < m_restrict.size()) from = m_restrict[++i];
        QChar to = from;
        if (i + 2 < m_restrict.size() && m_restrict[i + 1] == u'-') {
            to = m_restrict[i + 2];
            if (to == u'\\' && i + 3 < m_restrict.size()) {
                to = m_restrict[i + 3];
                ++i;
            }
            i += 2;
        }
        if (c >= from && c <= to) result = !excluding;
    }
    return result;
}

// Changes the text without a new layout, so the caller has to go on to userEdited(). Returns false
// when nothing is selected, which lets the callers delete a single character instead.
bool TextField::deleteSelection() {
    if (m_caret == m_anchor) return false;
    const int begin = selectionBeginIndex();
    m_text.remove(begin, selectionEndIndex() - begin);
    m_caret = m_anchor = begin;
    return true;
}

bool TextField::insertTyped(const QString& typed) {
    QString accepted;
    for (QChar c : typed) {
        if (c == u'\n' || c == u'\r') {
            // Line breaks are judged by m_multiline alone and do not have to pass allowed().
            if (!m_multiline) continue;
        } else if (!c.isPrint() || !allowed(c)) {
            continue;
        }
        accepted.append(c);
    }
    // Selected characters count as free because they are about to be replaced: with a limit of 10,
    // ten characters and three of them selected, three fit. A limit of 0 means no limit.
    const int room =
        m_maxChars > 0 ? m_maxChars - (length() - (selectionEndIndex() - selectionBeginIndex())) : INT_MAX;
    if (room <= 0 && !accepted.isEmpty()) accepted.clear();
    if (accepted.size() > room) accepted.truncate(room);
    // Tested before the selection is removed, so refused input leaves the text and the selection
    // alone.
    if (accepted.isEmpty()) return false;
    deleteSelection();
    m_text.insert(m_caret, accepted);
    m_caret = m_anchor = m_caret + static_cast<int>(accepted.size());
    return true;
}

// Lays out first, so that listeners to the change event see current measurements.
void TextField::userEdited() {
    relayout();
    Event change(eventTypes::change, true);
    dispatchEvent(change);
}

void TextField::keyInput(int qtKey, const QString& typed, Qt::KeyboardModifiers modifiers) {
    if (m_type != Type::Input) return;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    auto moveCaret = [&](int to) {
        m_caret = std::clamp(to, 0, length());
        // With Shift the anchor stays behind, and the range between it and the caret is the
        // selection.
        if (!shift) m_anchor = m_caret;
        invalidate();
    };
    switch (qtKey) {
        case Qt::Key_Left:
            // Without Shift an existing selection collapses to its near edge instead of moving one
            // character on. A step beyond the text is clamped by moveCaret().
            moveCaret(m_caret != m_anchor && !shift ? selectionBeginIndex() : m_caret - 1);
            return;
        case Qt::Key_Right:
            moveCaret(m_caret != m_anchor && !shift ? selectionEndIndex() : m_caret + 1);
            return;
        case Qt::Key_Home:
            moveCaret(0);
            return;
        case Qt::Key_End:
            moveCaret(length());
            return;
        case Qt::Key_Backspace:
            if (!deleteSelection()) {
                if (m_caret == 0) return;
                // The caret moves back before the removal, so it ends where the deleted character
                // was.
                m_text.remove(--m_caret, 1);
                m_anchor = m_caret;
            }
            userEdited();
            return;
        case Qt::Key_Delete:
            if (!deleteSelection()) {
                if (m_caret >= length()) return;
                m_text.remove(m_caret, 1);
            }
            userEdited();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_multiline && insertTyped(QStringLiteral("\n"))) userEdited();
            return;
        default:
            break;
    }
    if (ctrl) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString selected =
            m_text.mid(selectionBeginIndex(), selectionEndIndex() - selectionBeginIndex());
        if (qtKey == Qt::Key_A) {
            m_anchor = 0;
            m_caret = length();
            invalidate();
        } else if (qtKey == Qt::Key_C && clipboard && !selected.isEmpty() && !m_password) {
            clipboard->setText(selected);
        } else if (qtKey == Qt::Key_X && !selected.isEmpty() && !m_password) {
            if (clipboard) clipboard->setText(selected);
            deleteSelection();
            userEdited();
        } else if (qtKey == Qt::Key_V && clipboard) {
            // Pasted text passes the same filter and limit as typed text.
            if (insertTyped(clipboard->text())) userEdited();
        }
        // Keeps the character of a Ctrl combination from being inserted as text.
        return;
    }
    if (!typed.isEmpty() && insertTyped(typed)) userEdited();
}

}  // namespace platform
