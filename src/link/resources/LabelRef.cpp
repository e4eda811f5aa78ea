/*
 * Pairs a label with its life token; null gets an already expired one.
 */
#include "link/resources/LabelRef.h"

#include "platform/display/TextField.h"

namespace link {

LabelRef::LabelRef(platform::TextField* label)
    : m_label(label), m_life(label ? label->lifeToken() : std::weak_ptr<const void>()) {}

}  // namespace link
