#pragma once

#include <memory>

namespace e2e {

// A display object that the support keeps across an event loop (a settle, a wait): the module
// may replace or destroy it meanwhile, so get() is null once it is gone. Keep a Held, never a
// plain pointer, past anything that runs the loop.
template <class T>
class Held {
public:
    Held() = default;
    explicit Held(T* object) : m_object(object) {
        if (object) m_life = object->lifeToken();
    }

    T* get() const { return m_life.expired() ? nullptr : m_object; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace e2e
