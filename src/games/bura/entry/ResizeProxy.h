#pragma once

#include <QString>

#include "platform/bus/Proxy.h"

namespace platform {
class Stage;
}

namespace bura {

// Turns every resize of the stage into "bura.stage_resize". Without a stage it never reports.
class ResizeProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("Bura.ResizeProxy");

    explicit ResizeProxy(platform::Stage* stage);
    ~ResizeProxy() override;

    platform::Stage* stage() const { return m_stage; }
    int stageWidth() const;
    int stageHeight() const;

private:
    platform::Stage* m_stage = nullptr;
};

}  // namespace bura
