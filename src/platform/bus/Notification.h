#pragma once

#include <QString>

#include <any>
#include <typeinfo>
#include <utility>

namespace platform {

// One message on the bus: a name, an optional body of any type and an optional type text.
// A body given as a string literal is kept as a QString, so receivers read text bodies one way.
class Notification {
public:
    // The texts are copied once, straight into place (a send builds one notification per round).
    explicit Notification(const QString& name) : m_name(name) {}
    explicit Notification(const QString& name, std::any&& body, const QString& type = QString())
        : m_name(name), m_body(std::move(body)), m_type(type) {
        // The runtime's one type object for const char*: an address compare, no name compare.
        if (m_body.has_value() && &m_body.type() == &typeid(const char*)) textBody();
    }

    // The body of type T built in place from args, kept as it is built.
    template <typename T, typename... Args>
    Notification(const QString& name, std::in_place_type_t<T> kind, const QString& type, Args&&... args)
        : m_name(name), m_body(kind, std::forward<Args>(args)...), m_type(type) {}

    const QString& name() const { return m_name; }
    const std::any& body() const { return m_body; }
    const QString& type() const { return m_type; }
    bool hasBody() const { return m_body.has_value(); }

    // The body when it holds exactly a T, else null.
    template <typename T>
    const T* bodyAs() const {
        return std::any_cast<T>(&m_body);
    }
    // The body when it holds exactly a T, else fallback (handlers read a missing flag as false).
    template <typename T>
    T bodyOr(T fallback) const {
        const T* value = bodyAs<T>();
        return value ? *value : fallback;
    }

private:
    void textBody();

    QString m_name;
    std::any m_body;
    QString m_type;
};

}  // namespace platform
