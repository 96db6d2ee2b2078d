// A developer component for trying the record storage from a test screen: loads and saves a
// progress record under the file named after its storage type.
#pragma once

#include "app/content/Enums.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Component.h"

class LocalStorageController : public engine::ComponentOf<LocalStorageController> {
public:
    // Inputs set by the screen layout.
    UtilLocalStorage::Type type = UtilLocalStorage::Type::Progress;
    int category = 0;
    int chapter = 0;
    LOCATION location = LOCATION::Home;

    // Loads a progress record from the file named after `type` and logs it with Check().
    void Load();
    // Saves a new progress at `category`, `chapter`, `location` under the file named after `type`.
    void Save();
    void TestSaveAndUserLevel(int userLevel);
    void TestSaveAndProgress();

protected:
    void start() override;
};
