#pragma once

#include <QString>

#include "kit/lobbyview/BaseGrid.h"

namespace kit {
class MessageWindow;
}

namespace bura {

// The host's wait list: one row per player asking to join, in the order of asking, without a
// header or scrolling. Rows stay until answered or withdrawn, also while the window shows
// something else.
class WaitList : public kit::BaseGrid {
public:
    explicit WaitList(kit::MessageWindow& window);
    ~WaitList() override;

    std::shared_ptr<kit::BaseGridItem> instantiateItem(const link::Json& record,
                                                       kit::BaseGridItem::Click onClick) override;
    // Appends the asker's row and lays the window out around the longer list.
    void addObject(const link::Json& record) override;
    // Drops every row of that player. Once none is left the window fades out, but only while the
    // list is what it shows, so a withdrawal never takes another message away.
    void removePlayerByName(const QString& user);
    // A row's answer {user, hideAll}: its rows go; hideAll fades the window out.
    void onPlayClick(const link::Json& answer) override;
    // Whether the window shows this list now.
    bool isShown() const;

private:
    kit::MessageWindow& m_window;
};

}  // namespace bura
