#include "platform/bus/Notification.h"

namespace platform {

Notification::Notification(QString name, std::any body, QString type)
    : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type)) {
    if (!m_body.has_value()) return;
    if (const char* const* text = std::any_cast<const char*>(&m_body)) m_body = QString::fromUtf8(*text);
}

}  // namespace platform
