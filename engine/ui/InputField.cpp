#include "engine/ui/InputField.h"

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

// The longest prefix of whole code points that fits `limit` UTF-16 units.
std::string cutToLimit(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    std::size_t units = 0, pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        std::size_t add = text::decodeUtf8(utf8, next) > 0xFFFF ? 2 : 1;
        if (units + add > static_cast<std::size_t>(limit)) break;
        units += add;
        pos = next;
    }
    return utf8.substr(0, pos);
}

// Removes the last code point.
void popCodePoint(std::string& utf8) {
    if (utf8.empty()) return;
    std::size_t end = utf8.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.erase(end);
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
    tellBackend(true);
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
    composition_.clear();
    tellBackend(false);
    if (status == KeyboardStatus::Canceled) set(original_, true);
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
                popCodePoint(shorter);
                set(std::move(shorter), true);
                break;
            }
            case Key::Return:
            case Key::KeypadEnter: deactivateInputField(KeyboardStatus::Done); break;
            // As on a phone: back (and Escape, which the window backend reads as back) only
            // puts the keyboard away; the typed text stays, and the key goes no further.
            case Key::Back:
                input.consumeKey(Key::Back);
                deactivateInputField(KeyboardStatus::Done);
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
