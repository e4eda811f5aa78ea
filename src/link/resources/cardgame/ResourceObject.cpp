/*
 * Fills one card game record. Its size, text source, value and callback stay as given here; only
 * the label is let go later, by drop(), and the other values remain readable until the record is
 * freed.
 */
#include "link/resources/cardgame/ResourceObject.h"

namespace link::cardgame {

ResourceObject::ResourceObject(platform::TextField* object, int size, QString property, QString resource,
                               QString key, QString spliter, QString value, std::function<void()> callBack,
                               bool showFront)
    : m_label(object),
      m_size(size),
      m_property(std::move(property)),
      m_resource(std::move(resource)),
      m_key(std::move(key)),
      m_spliter(std::move(spliter)),
      m_value(std::move(value)),
      m_callBack(std::move(callBack)),
      m_showFront(showFront) {}

}  // namespace link::cardgame
