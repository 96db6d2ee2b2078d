// What the header's tutorial button needs from the screen that owns the tutorial overlay: showing
// it. The category screen implements this next to being a component; the header finds it in the
// tree, so a screen without a tutorial simply has no such component.
#pragma once

class UtilTutorialHost {
public:
    virtual ~UtilTutorialHost() = default;
    virtual void ShowTutorial() = 0;
};
