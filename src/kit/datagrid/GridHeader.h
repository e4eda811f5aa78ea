#pragma once

#include <memory>
#include <vector>

#include "kit/datagrid/GridConfig.h"
#include "kit/datagrid/GridSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

namespace kit {

// The column titles over a grid's rows, on the header background. A plain empty background
// gives a header of height 0 whose titles show nothing.
class GridHeader : public platform::Sprite {
public:
    static constexpr double TITLE_FONT_SIZE = 46;

    GridHeader(GridSettings settings, std::vector<GridConfig::HeaderColumn> columns,
               GridConfig::HeaderOptions options);
    ~GridHeader() override;

    void reDraw(std::vector<GridConfig::HeaderColumn> columns, GridConfig::HeaderOptions options);
    void resize(double w);
    // Unregisters the titles from the text store.
    void clear();

    // The background's own height (0 for a plain sprite).
    double backHeight() const { return m_backHeight; }
    const std::vector<std::shared_ptr<platform::TextField>>& titles() const { return m_titles; }

private:
    void unregisterTitles();

    GridSettings m_settings;
    std::vector<GridConfig::HeaderColumn> m_columns;
    GridConfig::HeaderOptions m_options;
    std::shared_ptr<platform::DisplayObject> m_back;
    std::vector<std::shared_ptr<platform::TextField>> m_titles;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_separators;
    double m_backHeight = 0;
    double m_width = 0;
};

}  // namespace kit
