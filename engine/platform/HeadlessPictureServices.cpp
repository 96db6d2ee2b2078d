/*
 * Provides the engine's camera and gallery, both kept in one service seat, and the headless
 * versions that answer from a script. A request consumes the answer set beforehand, posts the
 * callback to the main thread queue and returns Granted, so the caller has its permission before
 * the result arrives. Installing another backend replaces and destroys the one in the seat.
 */
#include "engine/platform/HeadlessPictureServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {

// Keeps the engine's camera and gallery for as long as the engine lives.
struct PictureServiceSeat final : Service {
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Gallery> gallery;
};

PictureServiceSeat& seat(Engine& engine) {
    auto* s = engine.findService<PictureServiceSeat>();
    return s ? *s : engine.addService<PictureServiceSeat>();
}

}  // namespace

Camera& Camera::of(Engine& engine) {
    auto& s = seat(engine);
    // Created only when the seat is empty, so a backend installed earlier is kept; installing null
    // empties the seat again.
    if (!s.camera) s.camera = std::make_unique<HeadlessCamera>(engine);
    return *s.camera;
}

void Camera::install(Engine& engine, std::unique_ptr<Camera> camera) { seat(engine).camera = std::move(camera); }

Gallery& Gallery::of(Engine& engine) {
    auto& s = seat(engine);
    if (!s.gallery) s.gallery = std::make_unique<HeadlessGallery>(engine);
    return *s.gallery;
}

void Gallery::install(Engine& engine, std::unique_ptr<Gallery> gallery) { seat(engine).gallery = std::move(gallery); }

void HeadlessCamera::setAnswer(std::optional<std::string> path) {
    scripted_ = true;
    answer_ = std::move(path);
}

Permission HeadlessCamera::takePicture(int, Done done) {
    ++requests_;
    CameraShot shot;
    // Three cases: no script gives NoDevice, a script with a path gives Taken, and a script
    // without one keeps the default outcome, Cancelled.
    if (!scripted_)
        shot.outcome = CameraOutcome::NoDevice;
    else if (answer_)
        shot = {answer_, CameraOutcome::Taken};
    scripted_ = false;
    answer_.reset();
    MainThreadQueue::of(engine_).post([done = std::move(done), shot] {
        if (done) done(shot);
    });
    return Permission::Granted;
}

HeadlessCamera& HeadlessCamera::scripted(Engine& engine) {
    if (auto* camera = dynamic_cast<HeadlessCamera*>(&Camera::of(engine))) return *camera;
    auto camera = std::make_unique<HeadlessCamera>(engine);
    // Taken before the move, which leaves the local pointer null; the camera itself stays where it
    // is.
    HeadlessCamera& ref = *camera;
    Camera::install(engine, std::move(camera));
    return ref;
}

void HeadlessGallery::setAnswer(std::optional<std::string> path) { answer_ = std::move(path); }

Permission HeadlessGallery::pickImage(const std::string&, const std::string&, Picked done) {
    ++requests_;
    std::optional<std::string> answer = std::move(answer_);
    // A moved-from optional still holds a value, so it takes a reset to make the answer
    // single-use.
    answer_.reset();
    MainThreadQueue::of(engine_).post([done = std::move(done), answer] {
        if (done) done(answer);
    });
    return Permission::Granted;
}

Permission HeadlessGallery::saveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                               const std::string& fileName, Saved done) {
    const std::string where = album + "/" + fileName;
    // The bytes stay in memory for saved() to read back; `where` is only a label, as no file is
    // written.
    saved_.push_back({album, fileName, std::move(bytes)});
    Log::info("Headless gallery keeps " + where);
    MainThreadQueue::of(engine_).post([done = std::move(done), where] {
        if (done) done(true, where);
    });
    return Permission::Granted;
}

HeadlessGallery& HeadlessGallery::scripted(Engine& engine) {
    if (auto* gallery = dynamic_cast<HeadlessGallery*>(&Gallery::of(engine))) return *gallery;
    auto gallery = std::make_unique<HeadlessGallery>(engine);
    HeadlessGallery& ref = *gallery;
    Gallery::install(engine, std::move(gallery));
    return ref;
}

}  // namespace engine
