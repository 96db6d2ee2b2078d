// A one-line text entry. A tap (or select() / activateInputField()) gives it the focus and shows the
// on-screen keyboard. While focused, the frame's typed text goes in at the caret, up to
// characterLimit UTF-16 units (0 = no limit): what does not fit is left out and the text after the
// caret stays. Backspace removes the character before the caret, Delete the one after it; Left and
// Right move the caret by one character, Home and End to either end. A character is what a reader
// sees as one (a flag, an emoji with its skin tone, a letter with its marks): the caret never
// stands inside one and the limit never splits one. A text set from code puts the caret at its end.
// Return or keypad Enter ends editing with the keyboard status Done; Back (Escape in a window) puts
// the keyboard away as on a phone (status Done, the text stays, and the key goes no further that
// frame; no field of this app cancels and restores, not even on a desktop, where Escape would be
// that key); pressing anywhere else ends it with LostFocus. While focused the field shows its focus
// ring and a blinking caret at the caret's place; a counter shows the units used against the
// limit. onValueChanged runs on every change of the text, onEndEdit(text) when editing ends. The
// text component shows the text (as "*" per character for passwords) with the input method's
// composition at the caret while focused; the placeholder shows while both are empty. Gaining and
// losing the focus starts and stops the backend's text input (Backend::setTextInputActive),
// placed at the field's rectangle.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class ContentType { Standard, Password };
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

const char* toString(KeyboardStatus status);

class InputField : public ComponentOf<InputField, Selectable>, public IPointerClickHandler {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; runs onValueChanged when it changed.
    void setText(std::string utf8);
    void setTextWithoutNotify(std::string utf8);

    // The caret's place: a byte offset into text(), always where a character begins (or the end).
    std::size_t caretPosition() const { return caretPosition_; }
    // Moved back to the start of the character it falls in, and to the end at most.
    void setCaretPosition(std::size_t offset);

    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type);

    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* text);
    // A node shown while the text is empty (usually a grey Text child).
    Node* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Node* node);

    bool isFocused() const { return focused_; }

    // A node (a thin bar) placed after the typed text and blinking while the field is focused.
    void setCaret(Node* caret);
    // A node shown only while the field is focused (a coloured outline).
    void setFocusRing(Node* ring);
    // A text that shows "used/limit" in UTF-16 units while there is a limit.
    void setCounter(Text* counter);

    KeyboardStatus keyboardStatus() const { return status_; }
    // Whether the platform shows a keyboard of its own for this field; the status is kept either way.
    bool hasOnScreenKeyboard() const { return true; }

    // Takes the selection and the focus.
    void select();
    void activateInputField();
    // Ends editing as if the keyboard reported `status`.
    void deactivateInputField(KeyboardStatus status = KeyboardStatus::Done);

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    // The event system feeds the focused field the frame's typing and keys.
    void processKeyboard(Input& input);

    void onPointerClick(PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;

    void update() override;

protected:
    void onDisable() override;

private:
    void set(std::string utf8, bool notify);
    // Replaces the text (cut to the limit) and puts the caret at `caret` (snapped to a character).
    void edit(std::string utf8, std::size_t caret, bool notify);
    // The frame's typing, put in at the caret.
    void insert(const std::string& typed);
    void editKey(Key key);
    void refreshDisplay();
    void refreshDecorations();
    // Starts or stops the platform's text input (the input method) for this field.
    void tellBackend(bool active);

    std::string text_;
    std::size_t caretPosition_ = 0;
    std::string composition_;  // the IME's syllable being composed, shown after the text
    std::string original_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Handle<Text> textComponent_;
    Handle<Node> placeholder_;
    Handle<Node> caret_;
    Handle<Node> focusRing_;
    Handle<Text> counter_;
    double focusedAt_ = 0;
    bool focused_ = false;
    KeyboardStatus status_ = KeyboardStatus::Done;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

// UTF-16 units of a UTF-8 string (what lengths count in this app).
std::size_t utf16Length(std::string_view utf8);

}  // namespace engine::ui
