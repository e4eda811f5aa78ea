#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "launcher/loader/app_objects/ContentItem.h"

namespace launcher {

class ContentCache;

// An entry's three-state banner button: the faces "normal", "over" and "clicked" from the
// cache, the face shown, and the pointer handling. The view forwards pointer events here and
// draws image(shown()). Reading from the cache checks the faces' headers only; the view has
// the pixels decoded while the banner is on screen (decodeFaces) and lets them go after
// (releaseFaces). Pointer handling begins once "normal" passes its check; a face that is
// missing or not an image shows "normal" instead.
class AppBanner {
public:
    enum class Face { Normal, Over, Clicked };

    void setEntryName(QString name) { m_entryName = std::move(name); }
    void setItems(std::vector<ContentItem> items) { m_items = std::move(items); }
    const std::vector<ContentItem>& items() const { return m_items; }

    void readFromCache(const ContentCache& cache);
    bool loaded() const { return m_loaded; }
    // True once "normal" passed its check (and, once decoded, decoded); else the banner shows nothing.
    bool hasImages() const { return !m_sizes[0].isEmpty(); }
    // The size of "normal" as its header names it; empty without images.
    QSize size() const { return m_sizes[0]; }
    // Decodes the faces that passed their check and are not decoded yet.
    void decodeFaces();
    void releaseFaces() { m_faces = {}; }
    bool facesDecoded() const { return !m_faces[0].isNull(); }
    // A null image until decodeFaces.
    const QImage& image(Face face) const;
    Face shown() const { return m_shown; }

    // The tap callback, called with the entry name.
    void onClick(std::function<void(const QString&)> callback) { m_onClick = std::move(callback); }
    // true: "clicked" shows and the pointer is ignored; false: "normal" shows.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    void pointerOver();
    void pointerOut();
    void pointerDown();
    void pointerUp();
    void tap();

    static constexpr std::array<const char16_t*, 3> faceNames = {u"normal", u"over", u"clicked"};

private:
    bool takesPointer() const { return hasImages() && !m_active; }

    QString m_entryName;
    std::vector<ContentItem> m_items;
    const ContentCache* m_cache = nullptr;
    std::array<QString, 3> m_paths;
    std::array<QSize, 3> m_sizes;
    std::array<QImage, 3> m_faces;
    Face m_shown = Face::Normal;
    bool m_active = false;
    bool m_loaded = false;
    std::function<void(const QString&)> m_onClick;
};

}  // namespace launcher
