#include "app/driver/DriverUi.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"

namespace {

// "engine::ui::Button" → "Button": scripts and dumps name widgets the way layouts do.
std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

std::optional<engine::Rect> uiWorldRect(const engine::Node& node) {
    const auto* rect = engine::ui::RectTransform::of(node);
    if (!rect) return std::nullopt;
    return rect->worldRect();
}

engine::Vector2 uiCanvasToScreen(engine::Engine&, const engine::Node& node, engine::Vector2 canvasPoint) {
    // A root canvas covers the screen from its top-left corner, so canvas units map to screen
    // pixels by its scale alone.
    auto* canvas = node.getComponentInParent<engine::ui::Canvas>();
    float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
    return {canvasPoint.x * scale, canvasPoint.y * scale};
}

std::optional<std::string> uiOwnText(const engine::Node& node) {
    // An input field shows its text through a child text; what a script means by the field's text
    // is what was typed into it. A password field reads as the screen shows it, one "*" per
    // character, so that the driver's output never holds a password.
    if (const auto* field = node.getComponent<engine::ui::InputField>()) {
        if (field->contentType() == engine::ui::ContentType::Password)
            return std::string(engine::ui::utf16Length(field->text()), '*');
        return field->text();
    }
    if (const auto* text = node.getComponent<engine::ui::Text>()) return text->visibleText();
    return std::nullopt;
}

std::optional<std::string> uiShownText(const engine::Node& node) {
    if (auto own = uiOwnText(node)) return own;
    if (const auto* text = node.getComponentInChildren<engine::ui::Text>()) return text->visibleText();
    return std::nullopt;
}

engine::Node* uiFindByText(const engine::SceneTree& scenes, std::string_view wanted) {
    engine::Node* found = nullptr;
    for (const auto& root : scenes.roots()) {
        root->walk([&](engine::Node& node) {
            if (!node.activeInHierarchy() || node.destroyPending()) return engine::WalkResult::Continue;
            auto text = uiOwnText(node);
            if (!text || *text != wanted) return engine::WalkResult::Continue;
            found = &node;
            return engine::WalkResult::Stop;
        });
        if (found) break;
    }
    return found;
}

engine::Node* uiTapTarget(engine::Node& node) {
    for (engine::Node* n = &node; n; n = n->parent())
        for (const auto& component : n->components())
            if (dynamic_cast<engine::ui::IPointerClickHandler*>(component.get()) ||
                dynamic_cast<engine::ui::IPointerDownHandler*>(component.get()))
                return n;
    return nullptr;
}

engine::Node* uiHitTest(engine::Engine& engine, engine::Vector2 canvasPoint) {
    return engine::ui::hitTest(engine, canvasPoint);
}

bool uiTapReaches(engine::Node* hit, engine::Node& target) {
    auto inside = [](const engine::Node* node, const engine::Node& ancestor) {
        for (; node; node = node->parent())
            if (node == &ancestor) return true;
        return false;
    };
    if (hit && inside(hit, target)) return true;
    // The press goes to the nearest taker up the tree from the hit, as it would from the target.
    engine::Node* taker = uiTapTarget(target);
    // Landing on what the target sits on (or on nothing) means nothing lies over the target:
    // the tap went through it. Right when no taker lies between, as for a plain label on its
    // button or a text that takes no taps at all.
    if (!hit || inside(&target, *hit)) return taker == (hit ? uiTapTarget(*hit) : nullptr);
    // Something else lies on top: right only when the press still goes to the target's taker
    // (a decoration on the same button).
    return taker && taker == uiTapTarget(*hit);
}

void uiBringLayoutUpToDate(engine::Engine& engine) {
    if (auto* layout = engine.findService<engine::ui::LayoutRebuilder>())
        layout->runStage(engine::FrameStage::Layout, engine);
}

std::uint64_t uiLayoutRebuilds(engine::Engine& engine) {
    const auto* layout = engine.findService<engine::ui::LayoutRebuilder>();
    return layout ? layout->rebuildCount() : 0;
}

bool uiIsDropdown(const engine::Node& node) { return node.getComponent<engine::ui::Dropdown>() != nullptr; }

std::vector<std::string> uiDropdownOptions(const engine::Node& node) {
    std::vector<std::string> texts;
    if (const auto* dropdown = node.getComponent<engine::ui::Dropdown>())
        for (const auto& option : dropdown->options()) texts.push_back(option.text);
    return texts;
}

int uiDropdownValue(const engine::Node& node) {
    const auto* dropdown = node.getComponent<engine::ui::Dropdown>();
    return dropdown ? dropdown->value() : -1;
}

std::vector<engine::Node*> uiDropdownItems(engine::Node& node) {
    std::vector<engine::Node*> items;
    const auto* dropdown = node.getComponent<engine::ui::Dropdown>();
    engine::Node* list = dropdown ? dropdown->list() : nullptr;
    engine::Node* content = list ? list->find("Viewport/Content") : nullptr;
    if (!content) return items;
    for (const auto& item : content->children())
        if (!item->destroyPending()) items.push_back(item.get());
    return items;
}

std::vector<std::string> uiComponentNames(const engine::Node& node) {
    std::vector<std::string> names;
    for (const auto& component : node.components()) {
        const auto& held = *component;  // the dynamic type of the component, not of the pointer
        names.push_back(shortTypeName(typeid(held)));
    }
    return names;
}
