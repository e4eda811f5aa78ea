/*
 * Turns a body holding a C string pointer into a QString, read as UTF-8, and leaves other bodies
 * alone.
 */
#include "platform/bus/Notification.h"

namespace platform {

void Notification::textBody() {
    if (const char* const* text = std::any_cast<const char*>(&m_body)) m_body = QString::fromUtf8(*text);
}

}  // namespace platform
