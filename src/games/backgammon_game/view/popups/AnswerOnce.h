#pragma once

namespace bg {

// An offer is answered by its first click only: a click during the popup's fade sends nothing more.
class AnswerOnce {
public:
    // True the first time only.
    bool take() {
        if (m_answered) return false;
        m_answered = true;
        return true;
    }

private:
    bool m_answered = false;
};

}  // namespace bg
