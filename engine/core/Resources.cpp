/*
 * Turns content paths into files and builds template trees on demand. A lookup first refuses a
 * path that would leave the data folder, then tries the given extensions in order and the bare
 * path last. Templates are stored by path with their builder: findTemplate runs the builder on
 * first use, keeps the detached tree and hands out the same pointer until registerTemplate or
 * clearBuilt frees that tree.
 */
#include "engine/core/Resources.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Resource paths come from shipped content; one that climbs out of the data folder or is
// absolute is a content fault, not a file to open.
bool insideDataFolder(const std::filesystem::path& relative) {
    // On Windows "C:star" has a drive but is not absolute, and joining it with / would drop the
    // data folder, so a root name alone is enough to refuse.
    if (relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Trailing slashes are cut first, so "Prefabs/Modal/Window/" still gives "Window"; a path of
// slashes alone gives an empty name.
std::string lastPart(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path dataFolder)
    : engine_(engine), dataFolder_(std::move(dataFolder)) {}

Resources::~Resources() = default;

std::optional<std::filesystem::path> Resources::findFile(std::string_view path,
                                                         std::span<const std::string_view> extensions) const {
    const std::filesystem::path relative{std::string(path)};
    if (path.empty() || !insideDataFolder(relative)) {
        Log::warning("resource \"" + std::string(path) + "\" is not a path inside the data folder");
        return std::nullopt;
    }
    const std::filesystem::path base = dataFolder_ / relative;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // Appended as text, because replace_extension would turn "star.v2" into "star.png" instead
        // of "star.v2.png".
        candidate += ".";
        candidate += std::string(ext);
        if (isFile(candidate)) return candidate;
    }
    // The exact path comes last: "star.png" is looked for as "star.png.png" and the other
    // extensions before it matches itself.
    if (isFile(base)) return base;
    Log::warning("resource \"" + std::string(path) + "\" not found in " + dataFolder_.string());
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::findImage(std::string_view path) const {
    return findFile(path, {"png", "jpg", "jpeg"});
}

std::optional<std::filesystem::path> Resources::findSound(std::string_view path) const {
    return findFile(path, {"wav", "ogg"});
}

void Resources::registerTemplate(std::string path, TemplateBuilder builder) {
    Template& t = templates_[std::move(path)];
    t.builder = std::move(builder);
    // Dropping the old tree makes the next findTemplate run the new builder; pointers to the old
    // tree end here.
    t.root.reset();
}

bool Resources::hasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::vector<std::string> Resources::templatePaths() const {
    std::vector<std::string> paths;
    paths.reserve(templates_.size());
    for (const auto& entry : templates_) paths.push_back(entry.first);
    return paths;
}

const Node* Resources::findTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::warning("template \"" + std::string(path) + "\" is not registered");
        return nullptr;
    }
    Template& t = it->second;
    if (!t.root) {
        // Reached when a builder asks, directly or through another template, for the one being
        // built; without the flag this would recurse without end.
        if (t.building) {
            Log::error("template \"" + std::string(path) + "\" uses itself while it is being built");
            return nullptr;
        }
        // Detached: not a root of the scene, so nothing in it is ever active or woken.
        auto root = std::make_unique<Node>(engine_, lastPart(path));
        t.building = true;
        try {
            if (t.builder) t.builder(*root);
        } catch (...) {
            // Clearing the flag lets a later call try again; the half-built root is freed as the
            // exception leaves.
            t.building = false;
            throw;
        }
        t.building = false;
        t.root = std::move(root);
    }
    return t.root.get();
}

void Resources::clearBuilt() {
    for (auto& [path, t] : templates_) t.root.reset();
}

}  // namespace engine
