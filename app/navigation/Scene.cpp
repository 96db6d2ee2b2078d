/*
 * Turns scene values into text for the log and finds the template path of an entry's placeholder
 * through Navigation::LOADER.
 */
#include "app/navigation/Scene.h"

#include <array>
#include <string>

#include "app/navigation/Navigation.h"
#include "engine/core/Log.h"

std::string_view memberName(Scene::SCENES value) {
    // Indexed by the enum's number, so the order must match SCENES.
    static constexpr std::array<std::string_view, 21> kNames = {
        "HOME",     "SCENARIO",    "WORD",    "IMAGEHANDLE", "SPLASH",      "SIGNIN",      "SIGNUP",
        "MYPAGE",   "ACHIEVEMENT", "ABOUT",   "STUDY",       "CHAPTERLIST", "STUDYLIST",   "GRAMMAR",
        "EXERCISE", "GBSLIST",     "GBSGAME", "GBSRESULT",   "VELKOR",      "COMMUNICATE", "SETTING",
    };
    const auto index = static_cast<std::size_t>(value);
    // A negative value becomes a huge unsigned index, so this one test rejects both ends.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::string Scene::GetLoaderName() const {
    auto found = Navigation::LOADER.find(_loader);
    return found == Navigation::LOADER.end() ? std::string{} : found->second;
}

void Scene::Check() const {
    engine::Log::info("sceneName: " + _name + ", scene: " + std::string(memberName(_scene)) +
                      ", loader: " + std::string(memberName(_loader)));
}
