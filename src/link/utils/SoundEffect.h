#pragma once

#include <QString>

namespace link {

// A sound effect of a module's sound set: the sound symbol it plays. Empty when its creation
// failed; playing an empty effect does nothing.
class SoundEffect {
public:
    SoundEffect() = default;
    explicit SoundEffect(QString symbol) : m_symbol(std::move(symbol)) {}

    bool isEmpty() const { return m_symbol.isEmpty(); }
    const QString& symbol() const { return m_symbol; }

private:
    QString m_symbol;
};

}  // namespace link
