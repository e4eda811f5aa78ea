#pragma once

#include <QSize>
#include <QString>

#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ParameterBlock.h"

namespace launcher {

class AppLoader;
class AppObject;
class ILauncherView;

// Routes "externalEvent" from the shown module: the first window item of the raising entry
// whose `events` list holds the record's name names the content key to start, in the same
// entry, with the launch link's keys as flashvars overrides. The routing runs inside the
// module's dispatch, so the raising module may leave the display before its dispatch returns.
// "backToLobby" from an entry whose lobby is another entry's own module (a table's icon) goes to
// that entry, as its icon opens it.
// One per launcher, set up once by the LogicManager.
class WindowManager {
public:
    static constexpr qsizetype maxLinkLength = 64 * 1024;
    static constexpr size_t maxLinkKeys = 256;

    // Keeps the loader and makes onAppEvent every entry's module-event handler.
    void setLoader(AppLoader& loader);
    void setView(ILauncherView& view) { m_view = &view; }
    void setScreenSize(QSize size) { m_screenSize = size; }

    void onAppEvent(const QString& entryName, const EventRecord& record);

    // The query between the first and second "?", split at "&"; each key is the text before a
    // piece's first "=", its value the text up to the second "=". Nothing is decoded. Pieces
    // without "=", with an empty key or a key that is not an element name are skipped.
    static ParameterBlock parseParams(const QString& link);

private:
    // The other entry whose icon opens the module of entry's content key, when that module is not
    // entry's own; else null.
    AppObject* homeOf(AppObject& entry, const QString& contentKey) const;

    AppLoader* m_loader = nullptr;
    ILauncherView* m_view = nullptr;
    QSize m_screenSize;
};

}  // namespace launcher
