// The app headless on the tests' fixture content (tests/support/StudyContent.h: chapters of up to
// 40 entries), made in a temporary folder of its own, with a learner of the first category.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/app/CourseApp.h"
#include "tests/support/StudyContent.h"

// The fixture content's folder; a base of FixtureCourseApp, so that it is made before the app
// and removed after it.
class FixtureContentFolder {
public:
    FixtureContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_bench_study_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        studyfixture::makeStudyContent(content());
    }
    ~FixtureContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FixtureContentFolder(const FixtureContentFolder&) = delete;
    FixtureContentFolder& operator=(const FixtureContentFolder&) = delete;

    std::filesystem::path content() const { return folder_ / "content"; }

private:
    std::filesystem::path folder_;
};

class FixtureCourseApp : private FixtureContentFolder, public CourseApp {
public:
    FixtureCourseApp() : CourseApp(content()) {}

    // The fixture's chapters are all in the first category.
    void place(LOCATION location, int chapter) { CourseApp::place(location, 1, chapter); }
};
