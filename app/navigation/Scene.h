// The app's scene bookkeeping that outlives any one screen: the back-navigation history of the
// scene changer, and the named screens of the older sliding navigator. A Scene value is one
// entry of that navigator's own breadcrumb history.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/navigation/NavigationLoaderKind.h"
#include "app/state/Progress.h"

class Scene {
public:
    // Screens the sliding navigator knows; a value is also the scene number it loads.
    enum class SCENES : int {
        HOME = 0,
        SCENARIO = 1,
        WORD = 2,
        IMAGEHANDLE = 3,
        SPLASH = 4,
        SIGNIN = 5,
        SIGNUP = 6,
        MYPAGE = 7,
        ACHIEVEMENT = 8,
        ABOUT = 9,
        STUDY = 10,
        CHAPTERLIST = 11,
        STUDYLIST = 12,
        GRAMMAR = 13,
        EXERCISE = 14,
        GBSLIST = 15,
        GBSGAME = 16,
        GBSRESULT = 17,
        VELKOR = 18,
        COMMUNICATE = 19,
        SETTING = 20,
    };

    // The back history of the scene changer, topmost last. An entry carries only Category,
    // Chapter (as they stood when the screen was left) and Location, which here is the scene
    // number of the screen that was left. Never saved: it ends with the process.
    static inline std::vector<Progress> HISTORY;

    // Breadcrumb names of the four screens the sliding navigator moves between.
    static inline const std::map<SCENES, std::string> _SCENENAME = {
        {SCENES::HOME, "홈"},
        {SCENES::SCENARIO, "시나리오 학습"},
        {SCENES::WORD, "어휘 및 표현"},
        {SCENES::IMAGEHANDLE, "IMAGEHANDLE"},
    };

    Scene(std::string name, SCENES scene, NavigationLoaderKind::LOADERENUM loader)
        : _name(std::move(name)), _scene(scene), _loader(loader) {}

    const std::string& GetName() const { return _name; }
    SCENES GetScene() const { return _scene; }
    NavigationLoaderKind::LOADERENUM GetLoader() const { return _loader; }
    // The resource path of this entry's placeholder template.
    std::string GetLoaderName() const;
    // Logs "sceneName: {0}, scene: {1}, loader: {2}".
    void Check() const;

    std::string _name;
    SCENES _scene;
    NavigationLoaderKind::LOADERENUM _loader;
};

// Member name as spelled ("WORD"); the empty text outside the enumeration.
std::string_view memberName(Scene::SCENES value);
