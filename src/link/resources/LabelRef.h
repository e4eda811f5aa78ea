#pragma once

#include <memory>

namespace platform {
class TextField;
}

namespace link {

// A registered label, held without owning it: get() answers nullptr once the label has been
// destroyed, so a store never touches a label that is gone.
class LabelRef {
public:
    explicit LabelRef(platform::TextField* label);

    platform::TextField* get() const { return m_life.expired() ? nullptr : m_label; }
    // This is that label, and it is still alive.
    bool refersTo(const platform::TextField* label) const { return label && get() == label; }

private:
    platform::TextField* m_label = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace link
