// The leaving button of the exit question: ends the app.
#pragma once

#include "engine/core/Component.h"

class ExitController : public engine::ComponentOf<ExitController> {
public:
    void ReallyExit();
};
