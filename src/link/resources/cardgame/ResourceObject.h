#pragma once

#include <QString>

#include <functional>

#include "link/resources/LabelRef.h"
#include "link/resources/cardgame/IResourceable.h"

namespace link::cardgame {

// One registered label of the card game's text store. Holds the label without owning it.
// spliter is "|" for a label registered with a value, "" otherwise; showFront matters only in
// Georgian (the value goes after the text instead of before it).
class ResourceObject : public IResourceable {
public:
    ResourceObject(platform::TextField* object, int size, QString property, QString resource, QString key,
                   QString spliter = QString(), QString value = QString(),
                   std::function<void()> callBack = {}, bool showFront = false);

    int size() const override { return m_size; }
    platform::TextField* object() const override { return m_label.get(); }
    const QString& resource() const override { return m_resource; }
    const QString& key() const override { return m_key; }
    const std::function<void()>& callBack() const override { return m_callBack; }
    const QString& property() const override { return m_property; }
    const QString& spliter() const override { return m_spliter; }
    const QString& value() const override { return m_value; }
    bool showFront() const override { return m_showFront; }

    bool isFor(const platform::TextField* label) const { return m_label.refersTo(label); }
    // Lets go of the label: the record then counts as one of a destroyed label.
    void drop() { m_label = LabelRef(nullptr); }

private:
    LabelRef m_label;
    int m_size = 0;
    QString m_property;
    QString m_resource;
    QString m_key;
    QString m_spliter;
    QString m_value;
    std::function<void()> m_callBack;
    bool m_showFront = false;
};

}  // namespace link::cardgame
