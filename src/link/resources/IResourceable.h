#pragma once

#include <QString>

namespace platform {
class TextField;
}

namespace link {

// A registered label as the text store sees it: the text field, where its text comes from, and
// the size it was registered at.
class IResourceable {
public:
    virtual ~IResourceable() = default;

    // nullptr once the label has been destroyed.
    virtual platform::TextField* object() const = 0;
    virtual const QString& resource() const = 0;
    virtual const QString& key() const = 0;
    virtual const QString& property() const = 0;
    virtual int fontSize() const = 0;
    virtual void setFontSize(int size) = 0;
};

}  // namespace link
