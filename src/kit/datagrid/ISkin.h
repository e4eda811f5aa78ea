#pragma once

#include "kit/datagrid/CellData.h"
#include "platform/display/Sprite.h"

namespace kit {

// The content of one grid cell. A row calls setData when it is built and on every redraw,
// setId when the row moves, resize when the column's width changes (the height is always 0),
// and clear once, when the row goes.
class ISkin : public platform::Sprite {
public:
    ~ISkin() override = default;

    virtual void setData(const CellData& data) = 0;
    virtual void setId(int id) = 0;
    virtual void resize(double width, double height) = 0;
    virtual void clear() = 0;
};

}  // namespace kit
