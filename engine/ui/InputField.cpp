#include "engine/ui/InputField.h"
#include "engine/text/TextBoundaries.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// Where the character that `offset` falls in begins: the caret's places are the boundaries of
// the characters as a reader sees them.
std::size_t characterStart(std::string_view utf8, std::size_t offset) {
    const std::vector<std::size_t> bounds = text::graphemeBoundaries(utf8);
    return *(std::upper_bound(bounds.begin(), bounds.end(), std::min(offset, utf8.size())) - 1);
}

std::size_t previousCharacter(std::string_view utf8, std::size_t offset) {
    const std::vector<std::size_t> bounds = text::graphemeBoundaries(utf8);
    const auto at = std::lower_bound(bounds.begin(), bounds.end(), offset);
    return at == bounds.begin() ? 0 : *(at - 1);
}

std::size_t nextCharacter(std::string_view utf8, std::size_t offset) {
    const std::vector<std::size_t> bounds = text::graphemeBoundaries(utf8);
    const auto at = std::upper_bound(bounds.begin(), bounds.end(), offset);
    return at == bounds.end() ? utf8.size() : *at;
}

std::size_t codePointCount(std::string_view utf8) {
    std::size_t count = 0, pos = 0;
    while (pos < utf8.size()) {
        text::decodeUtf8(utf8, pos);
        ++count;
    }
    return count;
}

}  // namespace

void InputField::set(std::string utf8, bool notify) {
    const std::size_t end = utf8.size();
    edit(std::move(utf8), end, notify);
}

void InputField::edit(std::string utf8, std::size_t caret, bool notify) {
    utf8 = cutToLimit(utf8, characterLimit_);
    const std::size_t place = characterStart(utf8, caret);
    const bool changed = utf8 != text_;
    if (!changed && place == caretPosition_) return;
    text_ = std::move(utf8);
    caretPosition_ = place;
    // The caret shows at once wherever it went, then blinks from there.
    if (focused_) focusedAt_ = engine().time().time();
    refreshDisplay();
    if (changed && notify) onValueChanged_.invoke(text_);
}

void InputField::setCaretPosition(std::size_t offset) { edit(text_, offset, false); }

void InputField::insert(const std::string& typed) {
    std::string joined = text_.substr(0, caretPosition_) + typed;
    const std::string after = text_.substr(caretPosition_);
    if (characterLimit_ > 0) {
        const auto limit = static_cast<std::size_t>(characterLimit_);
        const std::size_t used = text::utf16Length(after);
        const std::size_t fits = used < limit ? text::prefixWithinUtf16Units(joined, limit - used) : 0;
        // Nothing of it fits (or only by taking a piece of the text before the caret with it).
        if (fits <= caretPosition_) return;
        joined.resize(fits);
    }
    const std::size_t caret = joined.size();
    edit(joined + after, caret, true);
}

void InputField::editKey(Key key) {
    switch (key) {
        case Key::Backspace:
            if (caretPosition_ > 0) {
                const std::size_t start = previousCharacter(text_, caretPosition_);
                edit(std::string(text_).erase(start, caretPosition_ - start), start, true);
            }
            break;
        case Key::Delete:
            if (caretPosition_ < text_.size()) {
                const std::size_t end = nextCharacter(text_, caretPosition_);
                edit(std::string(text_).erase(caretPosition_, end - caretPosition_), caretPosition_, true);
            }
            break;
        case Key::Left: setCaretPosition(previousCharacter(text_, caretPosition_)); break;
        case Key::Right: setCaretPosition(nextCharacter(text_, caretPosition_)); break;
        case Key::Home: setCaretPosition(0); break;
        case Key::End: setCaretPosition(text_.size()); break;
        default: break;
    }
}

void InputField::setText(std::string utf8) { set(std::move(utf8), true); }
void InputField::setTextWithoutNotify(std::string utf8) { set(std::move(utf8), false); }

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    edit(text_, caretPosition_, true);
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
            t->setText(composing.empty() ? text_
                                         : text_.substr(0, caretPosition_) + composing + text_.substr(caretPosition_));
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
    // At its place in the text as shown (after a syllable being composed there), in the text's
    // own rectangle.
    const Rect area = RectTransform::of(shown->node())->worldRect();
    const std::size_t shownCaret = contentType_ == ContentType::Password
                                       ? codePointCount(std::string_view(text_).substr(0, caretPosition_))
                                       : caretPosition_ + composition_.size();
    const float x = shown->caretX(shownCaret);
    const Rect parent = caretRect->parentRect() ? caretRect->parentRect()->worldRect() : area;
    caretRect->setAnchors({0, 0.5f}, {0, 0.5f});
    caretRect->setPivot({0, 0.5f});
    caretRect->setAnchoredPosition({area.x - parent.x + x + 2, 0});
}

void InputField::update() {
    if (!focused_ || !caret_) return;
    refreshDecorations();
    // The caret turns at the next half second: a resting window wakes for it.
    const double phase = std::fmod(engine().time().time() - focusedAt_, 0.5);
    engine().requestFrameIn(0.5 - phase);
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
    composition_.clear();
    tellBackend(false);
    if (status == KeyboardStatus::Canceled) set(original_, true);
    refreshDecorations();
    if (auto* events = EventSystem::find(engine()); events && events->selected() == &node())
        events->setSelected(nullptr);
    onEndEdit_.invoke(text_);
}

void InputField::processKeyboard(Input& input) {
    if (!focused_) return;
    if (!input.text().empty()) insert(input.text());
    if (input.composition() != composition_) {
        composition_ = input.composition();
        refreshDisplay();
    }
    const std::vector<Key> keys = input.keysDown();  // a copy: the back key may be taken out
    for (Key key : keys) {
        if (!focused_) return;
        switch (key) {
            case Key::Backspace:
            case Key::Delete:
            case Key::Left:
            case Key::Right:
            case Key::Home:
            case Key::End: editKey(key); break;
            case Key::Return:
            case Key::KeypadEnter: deactivateInputField(KeyboardStatus::Done); break;
            // As on a phone: back (and Escape, which the window backend reads as back) only
            // puts the keyboard away; the typed text stays, and the key goes no further.
            case Key::Back:
            case Key::Escape:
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
