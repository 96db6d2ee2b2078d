#include "app/main/AppRun.h"
#include "app/layouts/Theme.h"
#include "app/state/DisplaySetting.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/driver/DriverReport.h"
#include "app/driver/ScriptDriver.h"
#include "app/layouts/DebugConsoleLayout.h"
#include "app/layouts/PictureFolderChooserLayout.h"
#include "app/layouts/SaveFailureNotice.h"
#include "app/layouts/Scenes.h"
#include "app/main/RunBackend.h"
#include "app/navigation/SceneNumbers.h"
#include "app/review/ReviewDeck.h"
#include "app/state/RecordStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopBrowser.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/ReminderAgentLink.h"
#include "engine/platform/ScheduleFile.h"
#include "engine/platform/desktop/DesktopGallery.h"
#include "engine/platform/desktop/PicturesFolder.h"
#include "engine/platform/desktop/V4l2Camera.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontReference.h"
#include "engine/ui/UiInstall.h"

namespace {

constexpr const char* kLogFileName = "vkbusiness.log";

// The reminder agent is installed beside the program.
std::filesystem::path reminderAgentPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path agent = self.parent_path() / engine::ReminderAgentLink::kAgentName;
    return std::filesystem::exists(agent, ec) ? agent : std::filesystem::path();
}

// A window on a desktop posts real reminders through the agent; the other modes keep them in
// the headless service, with the same schedule file, so a restarted run finds them again.
void installNotifications(engine::Engine& engine, const ProgramOptions& options) {
    const std::filesystem::path schedule = options.storageFolder / engine::ScheduleFile::kFileName;
    if (options.mode != DisplayMode::Window) {
        engine::Notifications::install(engine,
                                       std::make_unique<engine::HeadlessNotifications>(engine.clock(), schedule));
        return;
    }
    engine::DesktopNotificationsConfig config;
    config.storageFolder = options.storageFolder;
    config.agent = reminderAgentPath();
    if (config.agent.empty())
        engine::Log::warning("notifications: no reminder agent beside the program; reminders will not show");
    std::error_code ec;
    config.icon = std::filesystem::absolute(options.dataFolder / "Images/Common/logo.png", ec);
    const char* autostart = std::getenv("VK_REMINDER_AUTOSTART");
    if (!autostart || std::string(autostart) != "0")
        config.autostartFolder = engine::ReminderAgentLink::autostartFolder();
    engine::Notifications::install(engine, std::make_unique<engine::DesktopNotifications>(std::move(config)));
}

int fail(const std::string& message) {
    std::cerr << "vkbusiness: " << message << '\n';
    return 2;
}

}  // namespace

int runApp(const ProgramOptions& options) {
    engine::Log::setConsoleLevel(options.verbose ? engine::LogLevel::Information : engine::LogLevel::Warning);
    if (options.mode != DisplayMode::Headless)
        if (const std::string problem = renderedRunProblem(options); !problem.empty()) return fail(problem);

    std::error_code ec;
    std::filesystem::create_directories(options.storageFolder, ec);
    if (ec) return fail("cannot create the storage folder " + options.storageFolder.string() + ": " + ec.message());
    engine::Log::setFile(options.storageFolder / kLogFileName);

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    std::string scriptName;
    if (options.script == "-") {
        script = &std::cin;
        scriptName = "<stdin>";
    } else if (!options.script.empty()) {
        scriptFile.open(options.script);
        if (!scriptFile) return fail("cannot read the script " + options.script);
        script = &scriptFile;
        scriptName = options.script;
    }

    const engine::text::FontFiles fontFiles = engine::text::fontFilesFor(options.dataFolder);
    std::unique_ptr<engine::text::FontLibrary> fonts =
        engine::text::FontLibrary::open(fontFiles.regular, fontFiles.bold);
    if (!fonts)
        return fail("cannot open the fonts " + fontFiles.regular.string() + " and " + fontFiles.bold.string() +
                    " (Debian package fonts-noto-cjk; named in " +
                    (options.dataFolder / "Fonts" / "fonts.txt").string() + ")");

    RunBackend run;
    if (options.mode == DisplayMode::Headless) {
        run = headlessRun();
    } else {
        std::string error;
        run = renderedRun(options, *fonts, script != nullptr, error);
        if (!run.backend) return fail("cannot open the SDL backend: " + error);
    }
    DriverSettings settings;
    settings.timeoutSeconds = options.timeoutSeconds;
    settings.screenshot = run.screenshot;
    if (!run.noScreenshotReason.empty()) settings.noScreenshotReason = run.noScreenshotReason;

    // The one owner of the learner's records, in the storage folder the command line chose, bound
    // for the whole run; it outlives the engine, whose teardown may still save.
    RecordStore records(options.storageFolder);
    // The learner's review deck beside the records (one SQLite database per identity).
    review::ReviewDeck reviewDeck(records.folder());
    engine::Engine engine(engine::EngineConfig{options.dataFolder}, std::move(run.backend));
    SaveFailureNotice::install(engine);
    run.installServices(engine);
    // Only a window has a person in front of it; offscreen and headless runs note the addresses.
    if (options.mode == DisplayMode::Window)
        engine::Browser::install(engine, std::make_unique<engine::DesktopBrowser>());
    DriverReport report(std::cout, std::cerr, scriptName);
    std::unique_ptr<ScriptDriver> driver;
    if (script) driver = std::make_unique<ScriptDriver>(engine, settings, report);
    engine::ui::install(engine, *fonts);
    // The learner's text size and theme from the last run, before the first screen is built.
    theme::applyDisplay(engine, DisplaySetting::Load(options.storageFolder));

    installNotifications(engine, options);
    // A window gets the desktop's camera and file chooser; a headless run keeps the scripted
    // ones (camera-answer, gallery-answer), and so does any run once its script answers them.
    if (options.mode != DisplayMode::Headless) {
        engine::Camera::install(engine, std::make_unique<engine::desktop::V4l2Camera>(engine));
        auto gallery = std::make_unique<engine::desktop::DesktopGallery>(engine);
        engine::Engine* app = &engine;
        gallery->setFallback([app](const std::string&, engine::Gallery::Picked done) {
            const std::filesystem::path folder = engine::desktop::picturesFolder();
            ShowPictureFolderChooser(*app, folder, engine::desktop::listPictureFiles(folder), std::move(done));
        });
        engine::Gallery::install(engine, std::move(gallery));
    }

    registerScenes(engine);
    if (options.debugConsole) {
        registerDebugConsoleScene(engine);
        engine.scenes().loadScene(kDebugConsoleScene);
    } else {
        engine.scenes().loadScene(scene::Start);
    }
    engine.runFrame();

    // The window goes as soon as the app has ended; what follows is teardown. Records that a full
    // disk kept in memory get a last chance first: the room may be back.
    auto leave = [&](int code) {
        run.hideWindow();
        records.saveUnsaved();
        return code;
    };
    if (driver) {
        int result = driver->run(*script);
        if (result != 0) return leave(result);
        // A script in a window hands the app over to the person in front of it.
        // The app's own quit carries its exit code (the content error screen's, for one).
        if (engine.quitRequested()) return leave(engine.exitCode());
        if (options.mode != DisplayMode::Window || driver->quitRequested()) return leave(0);
    }
    return leave(engine.run());
}
