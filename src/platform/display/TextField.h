#pragma once

#include <QRgb>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"

namespace platform {

// A box of text, 100 x 100 by default, drawn with a 2-pixel gutter inside the box. One format
// applies to the whole field: setDefaultTextFormat and setTextFormat both merge into it. "\n" and
// "\r" break lines; wordWrap also breaks at the box's width. With autoSize the box follows the
// text (Left keeps x, Center keeps the middle, Right keeps the right edge); without it the text is
// clipped to the box. Input fields take the focus by pointer, edit with the keys, and dispatch a
// bubbling "change" after every edit by the user (not after setText).
class TextField : public DisplayObject {
public:
    enum class Type { Dynamic, Input };
    enum class AutoSize { None, Left, Center, Right };
    // The margin between the box's edges and the text, on every side.
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;

    // --- Text and format
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void appendText(const QString& text);
    int length() const { return static_cast<int>(m_text.size()); }
    const TextFormat& defaultTextFormat() const { return m_format; }
    void setDefaultTextFormat(const TextFormat& format);
    void setTextFormat(const TextFormat& format);
    QRgb textColor() const { return m_format.color.value_or(0x000000); }
    void setTextColor(QRgb color);
    // Kept for callers that set it; installed fonts are always used.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool on) { m_embedFonts = on; }

    // --- Box and layout
    Type type() const { return m_type; }
    void setType(Type type);
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize mode);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool on) { m_multiline = on; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool on) { m_selectable = on; }
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);
    bool background() const { return m_background; }
    void setBackground(bool on);
    QRgb backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(QRgb color);
    bool border() const { return m_border; }
    void setBorder(bool on);
    QRgb borderColor() const { return m_borderColor; }
    void setBorderColor(QRgb color);
    // Width and height set the box (not the scale).
    void setWidth(double w) override;
    void setHeight(double h) override;
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    // The laid-out text's size, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // --- Input (user edits only)
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int count) { m_maxChars = count; }  // 0: no limit
    // The characters the user may type: e.g. "0-9", "A-Za-z ", "^ab" (all but a and b);
    // empty: any.
    const QString& restrict() const { return m_restrict; }
    void setRestrict(const QString& pattern) { m_restrict = pattern; }
    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return std::min(m_anchor, m_caret); }
    int selectionEndIndex() const { return std::max(m_anchor, m_caret); }
    void setSelection(int begin, int end);

    // --- Stage support
    void keyInput(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers);
    void placeCaretAt(QPointF local);
    void setCaretShown(bool shown);

    QRectF contentBounds() const override;
    bool hitContent(QPointF local) const override;
    void paintContent(QPainter& painter, const RenderContext& context) const override;
    Qt::CursorShape pointerCursor() const override;

private:
    struct Line {
        int start = 0;
        int length = 0;
        double x = 0;  // offset of the line within the text area
        double y = 0;  // top of the line within the text area
        double width = 0;
        double height = 0;
    };
    void relayout();
    void ensureLayout() const;
    QString displayText() const;
    bool allowed(QChar c) const;
    // Replaces the selection with the typed text, filtered by restrict and maxChars.
    bool insertTyped(const QString& typed);
    bool deleteSelection();
    void userEdited();

    QString m_text;
    TextFormat m_format;
    Type m_type = Type::Dynamic;
    AutoSize m_autoSize = AutoSize::None;
    bool m_multiline = false;
    bool m_wordWrap = false;
    bool m_selectable = true;
    bool m_password = false;
    bool m_background = false;
    bool m_border = false;
    bool m_embedFonts = false;
    QRgb m_backgroundColor = 0xFFFFFF;
    QRgb m_borderColor = 0x000000;
    double m_boxWidth = 100;
    double m_boxHeight = 100;
    int m_maxChars = 0;
    QString m_restrict;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_caretShown = false;

    mutable bool m_layoutDirty = true;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable std::vector<Line> m_lines;
    mutable double m_textWidth = 0;
    mutable double m_textHeight = 0;
};

}  // namespace platform
