// What the sign-in dialog needs from the screen that hosts it (the settings screen): to show the
// learner who is now current in its account area and progress overview. The settings screen
// implements it; the sign-in dialog sits in a lower room and cannot name it.
#pragma once

class SignInHost {
public:
    virtual ~SignInHost() = default;
    // Name, picture and the sign-in/sign-out buttons from GlobalState::gAuth.
    virtual void RefreshAccountArea() = 0;
    virtual void UpdateProgressOverview() = 0;
};
