#pragma once

#include <QString>

namespace link {
class ResourcesManager;
}
namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace bura::tournament {

// One caption field of a panel's art with its value field placed right after it: at the
// caption's left edge plus its width (and a small gap), again whenever the caption's text changes (a new language
// included) and whenever the value changes. A field the art lacks is skipped.
class CaptionRow {
public:
    static constexpr int kCaptionSize = 17;
    // Between a caption's end and its value, in the panel's units.
    static constexpr double kValueGap = 5;

    CaptionRow(link::ResourcesManager& store, platform::DisplayObjectContainer* art, const QString& caption,
               const QString& captionKey, const QString& value);
    ~CaptionRow();
    CaptionRow(const CaptionRow&) = delete;
    CaptionRow& operator=(const CaptionRow&) = delete;

    // A plain text.
    void setValue(const QString& text);
    // A key shown first as itself, then bound to the language like the caption.
    void setValueKey(const QString& key);
    void place();

    platform::TextField* caption() const { return m_caption; }
    platform::TextField* value() const { return m_value; }

private:
    link::ResourcesManager& m_store;
    platform::TextField* m_caption = nullptr;
    platform::TextField* m_value = nullptr;
    bool m_valueBound = false;
};

}  // namespace bura::tournament
