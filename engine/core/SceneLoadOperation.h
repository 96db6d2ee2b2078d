// The progress of a scene load started with SceneTree::loadSceneInBackground. The caller and the
// scene tree share it; it reads done once the new scene has replaced the old one.
#pragma once

namespace engine {

class SceneLoadOperation {
public:
    bool isDone() const { return done_; }
    // 0 at the start, 1 when done.
    float progress() const { return progress_; }
    // The load did not happen: the scene number was unknown or a later load replaced it.
    bool failed() const { return failed_; }

private:
    friend class SceneTree;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
};

}  // namespace engine
