#pragma once

#include <QPointF>
#include <QString>

namespace bg {

class ModelOfCheckerPlace;

// The data of one checker view: its colour, the shown place whose stack holds it, whether it
// takes input, and where it rests and where its running animation ends (equal while it rests).
class VOofChecker {
public:
    inline static const QString NAME = QStringLiteral("BGGameCheckersVO");
    static constexpr unsigned WHITE = 1;
    static constexpr unsigned BLACK = 2;

    explicit VOofChecker(unsigned color = WHITE) : m_color(color) {}

    unsigned color() const { return m_color; }

    // The place is not owned; the board's 28 places outlive every checker view.
    ModelOfCheckerPlace* place() const { return m_place; }
    void setPlace(ModelOfCheckerPlace* place);
    // The place's number, -1 while the view stands on no place. Kept here: a place's number never
    // changes, and a hover reads it before anything else of the place is at hand.
    int placeIndex() const { return m_placeIndex; }

    bool isAbleToPlay() const { return m_isAbleToPlay; }
    void setIsAbleToPlay(bool value) { m_isAbleToPlay = value; }
    const QPointF& currentCoordinates() const { return m_currentCoordinates; }
    void setCurrentCoordinates(const QPointF& value) { m_currentCoordinates = value; }
    const QPointF& destinationCoordinates() const { return m_destinationCoordinates; }
    void setDestinationCoordinates(const QPointF& value) { m_destinationCoordinates = value; }
    bool isDraggedStatus() const { return m_isDraggedStatus; }
    void setIsDraggedStatus(bool value) { m_isDraggedStatus = value; }

private:
    unsigned m_color;
    ModelOfCheckerPlace* m_place = nullptr;
    int m_placeIndex = -1;
    bool m_isAbleToPlay = true;
    QPointF m_currentCoordinates;
    QPointF m_destinationCoordinates;
    bool m_isDraggedStatus = false;
};

}  // namespace bg
