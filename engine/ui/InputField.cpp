#include "engine/ui/InputField.h"
#include "engine/text/TextBoundaries.h"

#include <cmath>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

const char* toString(KeyboardStatus status) {
    switch (status) {
        case KeyboardStatus::Visible: return "Visible";
        case KeyboardStatus::Done: return "Done";
        case KeyboardStatus::Canceled: return "Canceled";
        case KeyboardStatus::LostFocus: return "LostFocus";
    }
    return "Unknown";
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0, pos = 0;
    while (pos < utf8.size()) units += text::decodeUtf8(utf8, pos) > 0xFFFF ? 2 : 1;
    return units;
}

namespace {

// The longest prefix of whole characters (grapheme clusters) that fits `limit` UTF-16 units: a
// limit never leaves half an emoji or a syllable without its marks.
std::string cutToLimit(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    return utf8.substr(0, text::prefixWithinUtf16Units(utf8, static_cast<std::size_t>(limit)));
}

// Removes the last character as a reader sees it.
void popCharacter(std::string& utf8) {
    if (!utf8.empty()) utf8.erase(text::lastGraphemeStart(utf8));
}

}  // namespace

void InputField::set(std::string utf8, bool notify) {
    utf8 = cutToLimit(utf8, characterLimit_);
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    refreshDisplay();
    if (notify) onValueChanged_.invoke(text_);
}

void InputField::setText(std::string utf8) { set(std::move(utf8), true); }
void InputField::setTextWithoutNotify(std::string utf8) { set(std::move(utf8), false); }

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    set(text_, true);
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    refreshDisplay();
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text ? text->handle<Text>() : Handle<Text>{};
    // Typed "<b>" is text, not markup.
    if (text) text->setRichText(false);
    refreshDisplay();
}

void InputField::setPlaceholder(Node* node) {
    placeholder_ = node ? node->handle() : Handle<Node>{};
    refreshDisplay();
}

void InputField::refreshDisplay() {
    const std::string& composing = focused_ ? composition_ : std::string{};
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password) {
            std::string stars;
            std::size_t pos = 0;
            while (pos < text_.size()) {
                text::decodeUtf8(text_, pos);
                stars += '*';
            }
            t->setText(std::move(stars));
        } else {
            t->setText(composing.empty() ? text_ : text_ + composing);
        }
    }
    if (Node* p = placeholder_.get()) p->setActive(text_.empty() && composing.empty());
    if (Text* c = counter_.get()) {
        c->setText(std::to_string(text::utf16Length(text_)) + "/" + std::to_string(characterLimit_));
        c->node().setActive(characterLimit_ > 0);
    }
    refreshDecorations();
}

void InputField::setCaret(Node* caret) {
    caret_ = caret ? caret->handle() : Handle<Node>{};
    refreshDecorations();
}

void InputField::setFocusRing(Node* ring) {
    focusRing_ = ring ? ring->handle() : Handle<Node>{};
    refreshDecorations();
}

void InputField::setCounter(Text* counter) {
    counter_ = counter ? counter->handle<Text>() : Handle<Text>{};
    refreshDisplay();
}

void InputField::refreshDecorations() {
    if (Node* ring = focusRing_.get()) ring->setActive(focused_);
    Node* caret = caret_.get();
    if (!caret) return;
    // On for half a second, off for half a second, starting on at every change so that it is
    // always seen where typing goes.
    const bool on = focused_ && std::fmod(engine().time().time() - focusedAt_, 1.0) < 0.5;
    caret->setActive(on);
    if (!on) return;
    Text* shown = textComponent_.get();
    auto* caretRect = RectTransform::of(*caret);
    if (!shown || !caretRect) return;
    // After the last line's visible end, in the text's own rectangle.
    const text::TextLayout& laid = shown->layout();
    const Rect area = RectTransform::of(shown->node())->worldRect();
    float x = 0;
    if (!laid.lines.empty()) {
        x = laid.lines.back().x + laid.lines.back().width;
    } else if (shown->settings().hAlign == text::HorizontalAlign::Center) {
        x = area.width / 2;
    } else if (shown->settings().hAlign == text::HorizontalAlign::Right) {
        x = area.width;
    }
    const Rect parent = caretRect->parentRect() ? caretRect->parentRect()->worldRect() : area;
    caretRect->setAnchors({0, 0.5f}, {0, 0.5f});
    caretRect->setPivot({0, 0.5f});
    caretRect->setAnchoredPosition({area.x - parent.x + x + 2, 0});
}

void InputField::update() {
    if (focused_ && caret_) refreshDecorations();
}

void InputField::select() {
    Selectable::select();
    activateInputField();
}

void InputField::activateInputField() {
    if (!isInteractable()) return;
    if (auto* events = EventSystem::find(engine()); events && events->selected() != &node())
        events->setSelected(&node());
    if (focused_) return;
    focused_ = true;
    original_ = text_;
    composition_.clear();
    status_ = KeyboardStatus::Visible;
    focusedAt_ = engine().time().time();
    tellBackend(true);
    refreshDecorations();
}

void InputField::tellBackend(bool active) {
    // The whole field stands in for the caret: the input method only needs a place near which to
    // open its window, and the field does not move while it is being typed into.
    Rect where;
    if (auto* rt = RectTransform::of(node())) where = rt->worldRect();
    engine().backend().setTextInputActive(active, where);
}

void InputField::deactivateInputField(KeyboardStatus status) {
    if (!focused_) return;
    focused_ = false;
    status_ = status;
    if (status != KeyboardStatus::Canceled || !restoreOnCancel_) focusedAt_ = 0;
    composition_.clear();
    tellBackend(false);
    if (status == KeyboardStatus::Canceled && restoreOnCancel_) set(original_, true);
    refreshDecorations();
    if (auto* events = EventSystem::find(engine()); events && events->selected() == &node())
        events->setSelected(nullptr);
    onEndEdit_.invoke(text_);
}

void InputField::processKeyboard(Input& input) {
    if (!focused_) return;
    if (!input.text().empty()) set(text_ + input.text(), true);
    if (input.composition() != composition_) {
        composition_ = input.composition();
        refreshDisplay();
    }
    const std::vector<Key> keys = input.keysDown();  // a copy: the back key may be taken out
    for (Key key : keys) {
        if (!focused_) return;
        switch (key) {
            case Key::Backspace: {
                std::string shorter = text_;
                popCharacter(shorter);
                set(std::move(shorter), true);
                break;
            }
            case Key::Return:
            case Key::KeypadEnter: deactivateInputField(KeyboardStatus::Done); break;
            // Back puts the keyboard away, as on a phone: what was typed stays, and the key goes no
            // further that frame (it would close the dialog too). Only a field that asks for it goes
            // back to the text from before editing.
            case Key::Back:
                input.consumeKey(Key::Back);
                deactivateInputField(KeyboardStatus::Canceled);
                break;
            default: break;
        }
    }
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onSelect() {}

void InputField::onDeselect() { deactivateInputField(KeyboardStatus::LostFocus); }

void InputField::onDisable() { deactivateInputField(KeyboardStatus::LostFocus); }

}  // namespace engine::ui
