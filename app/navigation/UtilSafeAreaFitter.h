// Keeps a panel inside the screen's safe area (clear of notches and system bars) by anchoring it
// to the safe area's fractions of the screen. The safe area is in screen pixels with y counted
// from the bottom, like the anchors. The layout gives the panel zero offsets; they are left alone.
#pragma once

#include "engine/core/Backend.h"
#include "engine/core/Component.h"

class UtilSafeAreaFitter : public engine::ComponentOf<UtilSafeAreaFitter> {
public:
    void UpdateSafeArea(engine::ScreenRect safeArea);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    engine::ScreenRect _safeArea;
};
