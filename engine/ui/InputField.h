#pragma once
// An editable UI text box: a click focuses it, typed text goes in at the caret (within the
// character limit), and every onValueChanged handler hears each change; Submit ends editing.
// It shows its text, or the placeholder while empty, through its Text. The object owns it.
// One field at a time has the keyboard (Focused); UiEventSystem hands it the frame's typing and
// ends its editing when the player presses elsewhere.

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputField : public Component, public PointerClickReceiver {
public:
    bool interactable = true;
    int characterLimit = 0;               // characters (code points); 0 means none
    ComponentHandle<Text> textComponent;
    std::string placeholder;
    std::vector<Delegate<const std::string&>> onValueChanged;
    std::vector<Delegate<const std::string&>> onEndEdit;

    const std::string& GetText() const { return text; }
    // Replaces the text (cut to the limit, invalid UTF-8 dropped) and puts the caret at its end.
    void SetText(std::string_view value, bool notify = true);
    // The caret as a character index, 0 to the text's length in characters.
    std::size_t CaretPosition() const { return caret; }
    bool IsFocused() const { return isFocused; }
    bool IsInteractable() const;
    // The field that has the keyboard, or nullptr.
    [[nodiscard]] static InputField* Focused() { return focused.Get(); }

    // Takes the keyboard; a field that had it ends its editing first.
    void Focus();
    // Typed UTF-8 at the caret; ignored unless focused. Newlines and invalid bytes are dropped.
    void InsertText(std::string_view typed);
    // Removes the character before the caret.
    void Backspace();
    // Moves the caret by characters, kept inside the text.
    void MoveCaret(int characters);
    // Ends editing and calls onEndEdit.
    void Submit();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    // The field clips what it shows to its own rect, so no typed text spills over the layout.
    void Start() override;
    void OnDisable() override { Unfocus(); }
    void OnDestroy() override { Unfocus(); }

private:
    static inline ComponentHandle<InputField> focused;

    void Changed(bool notify);
    void Unfocus();
    void Show();

    std::string text;
    std::size_t caret = 0;
    bool isFocused = false;
};

} // namespace engine
