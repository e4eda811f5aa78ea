#pragma once

#include <QString>

#include <functional>

namespace platform {
class TextField;
}

namespace link::cardgame {

// A registered label of the card game's text store: the field, its size, where its text comes
// from, and the value composed into it.
class IResourceable {
public:
    virtual ~IResourceable() = default;

    virtual int size() const = 0;
    // nullptr once the label has been destroyed.
    virtual platform::TextField* object() const = 0;
    virtual const QString& resource() const = 0;
    virtual const QString& key() const = 0;
    virtual const std::function<void()>& callBack() const = 0;
    virtual const QString& property() const = 0;
    virtual const QString& spliter() const = 0;
    virtual const QString& value() const = 0;
    virtual bool showFront() const = 0;
};

}  // namespace link::cardgame
