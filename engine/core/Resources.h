// Resources by path relative to the data folder ("Images/Icons/star", "Sounds/click"): finding
// the file behind a path without its extension, and the registry of templates
// ("Prefabs/Modal/Window"), which are built once into a detached tree and copied on demand.
// Decoding pictures and sounds is engine/media's work on top of findFile.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Node;

class Resources {
public:
    // Fills a template's root (named after the last part of its path) with its subtree.
    using TemplateBuilder = std::function<void(Node& root)>;

    Resources(Engine& engine, std::filesystem::path dataFolder);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // The file for `path` with the first of `extensions` (without dot) that exists, or the path
    // itself if it names a file. Nothing, with a warning naming the path, if there is none.
    std::optional<std::filesystem::path> findFile(std::string_view path,
                                                  std::span<const std::string_view> extensions) const;
    std::optional<std::filesystem::path> findFile(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) const {
        return findFile(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
    }
    // Pictures are .png, .jpg or .jpeg; sounds .wav or .ogg.
    std::optional<std::filesystem::path> findImage(std::string_view path) const;
    std::optional<std::filesystem::path> findSound(std::string_view path) const;

    // Registers (or replaces) the builder of a template.
    void registerTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(std::string_view path) const;
    // Every registered template's path, in order.
    std::vector<std::string> templatePaths() const;
    // The detached template tree, built on first use; null with a warning if none is registered.
    // Templates are never in a scene and get no lifecycle calls; Engine::instantiate copies them.
    const Node* findTemplate(std::string_view path);

    // Frees every built template (the builders stay registered).
    void clearBuilt();

private:
    struct Template {
        TemplateBuilder builder;
        std::unique_ptr<Node> root;
        bool building = false;
    };

    Engine& engine_;
    std::filesystem::path dataFolder_;
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
