/*
 * Reads the values shared by room events from a parameter table: the event code, the acting
 * player's number and, for events that carry it, the list of actor numbers.
 */
#include "link/realtime/BasicEvent.h"

#include "link/realtime/CoreConstants.h"

namespace link {

void BasicEvent::setBasicValues(int eventCode, const ParamTable& data) {
    m_eventCode = eventCode;
    // Without the key, m_actorNo keeps the value it had.
    if (const ParamValue* actor = data.find(CoreConstants::KEY_ACTOR_NO)) m_actorNo = actor->toInt32();
}

QList<qint32> BasicEvent::actorNumbersFrom(const ParamTable& data) {
    QList<qint32> numbers;
    const ParamValue* list = data.find(CoreConstants::KEY_ACTOR_NUMBERS);
    if (!list) return numbers;
    // The list may arrive as a table, a vector or an array; any other form gives an empty result.
    // For an array only the dense part is read.
    if (const ParamTable* table = list->table()) {
        for (const auto& entry : table->entries()) numbers << entry.value.toInt32();
    } else if (const platform::AmfVector* vector = list->amf().vector()) {
        for (const auto& item : vector->items) numbers << item.toInt32();
    } else if (const platform::AmfArray* array = list->amf().array()) {
        for (const auto& item : array->dense) numbers << item.toInt32();
    }
    return numbers;
}

}  // namespace link
