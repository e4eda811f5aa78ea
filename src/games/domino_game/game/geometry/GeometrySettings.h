#pragma once

namespace dom {

// The art sizes the geometry is stated in (design units). The stone face stands upright, side A
// on top; a stone back and a target marker have the face's size.
struct GeometrySettings {
    double stoneWidth = 60.0;
    double stoneLength = 120.0;
    double gap = 3.5;  // between two touching elements, on the line and in the racks
};

}  // namespace dom
