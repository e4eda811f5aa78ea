#pragma once

#include <QString>

#include <functional>

namespace bg {

// The web page that contains the module, when it runs inside one; the app has none, and every
// page call is skipped then. What the page functions do is the page's matter.
class IHostPage {
public:
    virtual ~IHostPage() = default;

    // Calls a page function with no argument or one text.
    virtual void call(const QString& function) = 0;
    virtual void call(const QString& function, const QString& argument) = 0;
    virtual void call(const QString& function, const QString& argument1, const QString& argument2) = 0;
    // Lets the page call back into the module by name with one text.
    virtual void addCallback(const QString& name, std::function<void(const QString&)> callback) = 0;
};

}  // namespace bg
