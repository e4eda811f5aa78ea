/*
 * Fills one label's record; its font size stays 0 until setFontSize() is called.
 */
#include "link/resources/ResourceObject.h"

namespace link {

ResourceObject::ResourceObject(platform::TextField* object, QString property, QString resource, QString key)
    : m_label(object),
      m_property(std::move(property)),
      m_resource(std::move(resource)),
      m_key(std::move(key)) {}

}  // namespace link
