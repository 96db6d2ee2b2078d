// A temporary storage folder with an offline learner who has been here before: identity, marker,
// progress at the category screen with one category reached up to chapter 1, order 2, and the
// tutorial already seen. Shared by the start-up and scene-change benchmarks.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/support/AppStateReset.h"

class ReturningLearner {
public:
    ReturningLearner(const std::string& folderPrefix, int reachedCategory) : reachedCategory_(reachedCategory) {
        std::string pattern = (std::filesystem::temp_directory_path() / (folderPrefix + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        write();
    }
    // A run moves the learner on (the location is saved at every change); writing again starts
    // the next run from the same records.
    void write() const {
        RecordStore store(folder_);
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::offline;
        auth->userId = "offline";
        auth->nickname = "tester";
        auth->langCode = LANGCODE::ENG;
        GlobalState::gAuth = auth;
        UtilLocalStorage::SaveStorage(*auth);
        Auth marker;
        marker.type = NetworkStatus::offline;
        UtilLocalStorage::SaveStorage(marker, "Auth");
        Progress progress = Progress::NewLearner();
        progress.Location = static_cast<int>(LOCATION::Category);
        progress.Overview[reachedCategory_] = "1_2";
        UtilLocalStorage::SaveStorage(progress);
        AppMeta meta;
        meta.isNovice = false;
        UtilLocalStorage::SaveStorage(meta, "AppMeta");
        apptest::resetAppState();
    }
    ~ReturningLearner() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ReturningLearner(const ReturningLearner&) = delete;
    ReturningLearner& operator=(const ReturningLearner&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    int reachedCategory_;
    std::filesystem::path folder_;
};
