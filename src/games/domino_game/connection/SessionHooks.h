#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dom {

// What the session asks of the table's views and of a containing web page. The screens set these
// when they are built; an unset hook does nothing. `pageCall` is set only when the module runs
// inside a web page, so every page-only path is skipped in the app.
struct SessionHooks {
    std::function<void(int waitTime, const QString& textKey)> openWaitingPopup;
    std::function<void(const QString& textKey)> openWaitingPopupWithAnimation;
    std::function<void(const QString& userName)> removeWaitingGambler;
    std::function<void()> openJoinRequestPopup;
    std::function<void()> openWaitForDoubleAnswerPopup;
    std::function<void(int styleId)> changeSkinTo;
    std::function<void()> playJoinRequestSound;
    // The table could not be opened: the text by key, and the way back to the lobby.
    std::function<void(const QString& textKey)> openFailurePopup;
    std::function<void(const QString& function, const QStringList& arguments)> pageCall;
};

}  // namespace dom
