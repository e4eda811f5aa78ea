#pragma once

#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kit {

class ISkin;

// One list's configuration: its columns, titles, cell skins, artwork and how rows answer the
// pointer. The grid does not check it: both backgrounds are required and the percentages are
// used as they stand.
struct GridConfig {
    struct HeaderColumn {
        QString columnName;
        double percentage = 0;
        // Resource key of the title; "" for none.
        QString label;
    };
    struct CellColumn {
        // The row record's entry the column shows.
        QString columnName;
        std::function<std::shared_ptr<ISkin>()> skin;
        double percentage = 0;
    };
    // A row layer: none, the row background tinted fully in a colour, or an artwork symbol.
    using Layer = std::variant<std::monostate, QRgb, QString>;
    struct CellOptions {
        // Symbol of the row background; a fresh instance gives the design row width and height.
        QString backSkin;
        std::optional<QString> separatorSkin = std::nullopt;
        Layer hoverSkin = {};
        Layer chosenSkin = {};
        // Sent on a click on a row; "" sends nothing.
        QString notificationToSend;
        // Sent on a double click; absent: rows take no double click.
        std::optional<QString> onDoubleClick = std::nullopt;
    };
    struct HeaderOptions {
        // Symbol of the header background; "" is a plain empty sprite: a list without header.
        QString backSkin;
        std::optional<QString> separatorSkin = std::nullopt;
    };

    std::vector<HeaderColumn> headline;
    std::vector<CellColumn> cells;
    HeaderOptions headerOptions;
    CellOptions cellOptions;
};

}  // namespace kit
