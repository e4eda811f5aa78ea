#pragma once

#include <QString>

#include <functional>

namespace domlobby {

// What the lobby's message box shows: a resource key, with or without its OK button, or
// nothing. The sessions and the entry set it; the screen's message box draws it and follows
// every change through the listener.
class MessageBoxModel {
public:
    static MessageBoxModel& instance();

    void showMessage(const QString& key, bool okButton);
    void hideMessage();
    // Hides the box only while it shows this key.
    void hideMessageIf(const QString& key);

    bool visible() const { return m_visible; }
    const QString& key() const { return m_key; }
    bool okButton() const { return m_okButton; }

    using Listener = std::function<void()>;
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    void changed() const;

    bool m_visible = false;
    QString m_key;
    bool m_okButton = false;
    Listener m_listener;
};

}  // namespace domlobby
