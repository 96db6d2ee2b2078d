// A one-line text entry. A tap (or select() / activateInputField()) gives it the focus and shows the
// on-screen keyboard; while focused the frame's typed text is appended (up to characterLimit UTF-16
// units, 0 = no limit, never splitting a character), Backspace removes the last character, Return or
// keypad Enter ends editing with the keyboard status Done, Back puts the keyboard away (status
// Canceled; the typed text stays, unless the field restores on cancel; the key goes no further), and pressing anywhere else
// ends it with LostFocus. While focused the field shows its focus ring and a blinking caret after
// the text; a counter shows the units used against the limit. onValueChanged runs on
// every change of the text, onEndEdit(text) when editing ends. The text component shows the text
// (as "*" per character for passwords) followed by the input method's composition while focused;
// the placeholder shows while both are empty. Gaining and losing the focus starts and stops the
// backend's text input (Backend::setTextInputActive), placed at the field's rectangle.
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
    // Whether Back goes back to the text from before editing (an inline rename); off by default,
    // so that putting the keyboard away never loses what was typed.
    void setRestoreOnCancel(bool restore) { restoreOnCancel_ = restore; }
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
    void refreshDisplay();
    void refreshDecorations();
    // Starts or stops the platform's text input (the input method) for this field.
    void tellBackend(bool active);

    std::string text_;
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
    bool restoreOnCancel_ = false;
    bool focused_ = false;
    KeyboardStatus status_ = KeyboardStatus::Done;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

// UTF-16 units of a UTF-8 string (what lengths count in this app).
std::size_t utf16Length(std::string_view utf8);

}  // namespace engine::ui
