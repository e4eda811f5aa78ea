#pragma once

#include <QRectF>
#include <QTransform>

#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// What a window onto a stage must draw again. Display objects on the stage report each change;
// take() turns them into stage areas: where each changed subtree was drawn at the previous take
// and where it draws now. Each object keeps the area it covered at the last take, so the old
// place of something that moved, or left the stage, is known without drawing anything.
class RepaintTracker {
public:
    explicit RepaintTracker(Stage& stage);

    // Something drawn by the object, or its placement, changed.
    void changed(DisplayObject& object);
    // The object leaves the stage (called while it is still on it).
    void leaving(DisplayObject& object);
    // Everything is drawn again at the next take.
    void everything();
    bool pending() const { return m_everything || !m_changed.empty() || !m_areas.empty(); }
    // The stage areas to draw again, clipped to the stage; empty when nothing changed.
    std::vector<QRectF> take();

private:
    struct Ref {
        DisplayObject* object = nullptr;
        std::weak_ptr<const void> life;
    };
    // Records the area of every node of the subtree as it stands now and returns the root's.
    // Every area a node of it covered at its last record goes to `old`, unless `cover` (an area
    // already there) holds it: a node may have moved on its own since its ancestors were recorded.
    QRectF record(DisplayObject& o, const QTransform& toStage, bool shown, QRectF cover,
                  std::vector<QRectF>& old, std::vector<DisplayObject*>& maskOwners);
    // The object whose area stands for a change of o: o, or the outermost ancestor that draws its
    // subtree through a filter or a nine-slice grid (which spread or move its pixels).
    static DisplayObject* standIn(DisplayObject& o);

    Stage& m_stage;
    std::vector<Ref> m_changed;
    std::vector<QRectF> m_areas;
    bool m_everything = true;
};

}  // namespace platform
