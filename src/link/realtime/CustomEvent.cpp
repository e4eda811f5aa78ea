/*
 * Builds a custom event from its parameter table; a null stored under KEY_DATA still counts as
 * data.
 */
#include "link/realtime/CustomEvent.h"

#include "link/realtime/CoreConstants.h"

namespace link {

CustomEvent CustomEvent::create(int eventCode, const ParamTable& data) {
    CustomEvent event;
    event.setBasicValues(eventCode, data);
    if (const ParamValue* value = data.find(CoreConstants::KEY_DATA)) event.m_data = *value;
    return event;
}

}  // namespace link
