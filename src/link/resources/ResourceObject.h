#pragma once

#include <QString>

#include "link/resources/IResourceable.h"
#include "link/resources/LabelRef.h"

namespace link {

// One registered label of a module's text store. Holds the label without owning it: a label that
// is destroyed makes object() return nullptr, and the store skips the record.
class ResourceObject : public IResourceable {
public:
    ResourceObject(platform::TextField* object, QString property, QString resource, QString key);

    platform::TextField* object() const override { return m_label.get(); }
    const QString& resource() const override { return m_resource; }
    const QString& key() const override { return m_key; }
    const QString& property() const override { return m_property; }
    int fontSize() const override { return m_fontSize; }
    void setFontSize(int size) override { m_fontSize = size; }

    // Whether this record is for that label (and the label is still alive).
    bool isFor(const platform::TextField* label) const { return m_label.refersTo(label); }

private:
    LabelRef m_label;
    QString m_property;
    QString m_resource;
    QString m_key;
    int m_fontSize = 0;
};

}  // namespace link
