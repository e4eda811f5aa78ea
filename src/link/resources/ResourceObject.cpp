#include "link/resources/ResourceObject.h"

#include "platform/display/TextField.h"

namespace link {

ResourceObject::ResourceObject(platform::TextField* object, QString property, QString resource, QString key)
    : m_object(object),
      m_life(object ? object->lifeToken() : std::weak_ptr<const void>()),
      m_property(std::move(property)),
      m_resource(std::move(resource)),
      m_key(std::move(key)) {}

platform::TextField* ResourceObject::object() const {
    return m_life.expired() ? nullptr : m_object;
}

bool ResourceObject::isFor(const platform::TextField* label) const {
    return label && object() == label;
}

}  // namespace link
