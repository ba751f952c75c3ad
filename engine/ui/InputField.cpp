/*
 * Holds editable UTF-8 text and the focus that decides which field takes typing. Each edit splits
 * the text into code points, changes them at the caret, joins them again and goes through Changed,
 * which refreshes the display before calling handlers. The caret therefore counts code points, not
 * bytes. Focus submits the field that held the focus before, and Submit gives up the focus and
 * reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

// The code points of a UTF-8 string, each as its bytes; malformed sequences are dropped.
std::vector<std::string> CodePoints(std::string_view utf8)
{
    std::vector<std::string> points;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte's high bits give the length: 0xC3 starts two bytes. A stray continuation
        // byte matches no pattern and gets 0, which marks it invalid.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && at + length <= utf8.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            valid = (static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80;
        }
        if (!valid) {
            // Skips a single byte, so a good character after a broken sequence survives: C3 41
            // yields "A".
            ++at;
            continue;
        }
        points.emplace_back(utf8.substr(at, length));
        at += length;
    }
    return points;
}

std::string Join(const std::vector<std::string>& points)
{
    std::string joined;
    for (const std::string& point : points) joined += point;
    return joined;
}

} // namespace

void InputField::Start()
{
    // A mask that is already there is kept with its settings.
    if (!Object().GetComponent<Mask>()) Object().AddComponent<Mask>();
    Show();
}

bool InputField::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Object()); }

void InputField::SetText(std::string_view value, bool notify)
{
    std::vector<std::string> points = CodePoints(value);
    if (characterLimit > 0 && points.size() > static_cast<std::size_t>(characterLimit)) {
        points.resize(static_cast<std::size_t>(characterLimit));
    }
    std::string cleaned = Join(points);
    caret = points.size();
    // Compared after cleaning and trimming, so a value that ends up the same calls no handlers,
    // though the caret has still moved to the end.
    if (cleaned == text) {
        Show();
        return;
    }
    text = std::move(cleaned);
    Changed(notify);
}

void InputField::Focus()
{
    if (!IsInteractable() || isFocused) return;
    // Submitting first lets the old field clear the shared focus before this one is stored in it.
    if (InputField* previous = Focused(); previous && previous != this) previous->Submit();
    isFocused = true;
    focused = this;
}

void InputField::Unfocus()
{
    isFocused = false;
    // Guarded so that a field without the focus can't take it from another.
    if (focused.Get() == this) focused = {};
}

void InputField::InsertText(std::string_view typed)
{
    if (!isFocused || !IsInteractable()) return;
    std::vector<std::string> points = CodePoints(text);
    std::vector<std::string> added;
    for (std::string& point : CodePoints(typed)) {
        // Line breaks go before the limit is applied, so they use up none of the room.
        if (point != "\n" && point != "\r") added.push_back(std::move(point));
    }
    if (characterLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping when the text is already over the
        // limit: limit 5 with 7 characters leaves room 0.
        const std::size_t room = static_cast<std::size_t>(characterLimit) - std::min(points.size(), static_cast<std::size_t>(characterLimit));
        if (added.size() > room) added.resize(room);
    }
    if (added.empty()) return;
    caret = std::min(caret, points.size());
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(caret), added.begin(), added.end());
    caret += added.size();
    text = Join(points);
    Changed(true);
}

void InputField::Backspace()
{
    if (!isFocused || caret == 0) return;
    std::vector<std::string> points = CodePoints(text);
    caret = std::min(caret, points.size());
    // Checked again because clamping to an empty text brings the caret to 0, and caret - 1 would
    // wrap.
    if (caret == 0) return;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(caret - 1));
    --caret;
    text = Join(points);
    Changed(true);
}

void InputField::MoveCaret(int characters)
{
    const auto length = static_cast<long>(CodePoints(text).size());
    // Signed arithmetic lets the sum go below zero before clamping: caret 2 moved by -5 becomes 0.
    caret = static_cast<std::size_t>(std::clamp(static_cast<long>(caret) + characters, 0L, length));
}

void InputField::Submit()
{
    if (!isFocused) return;
    // Focus is dropped before the handlers run, so a handler that calls Submit again returns at
    // once instead of recursing.
    Unfocus();
    const std::vector<Delegate<const std::string&>> handlers = onEndEdit;
    const std::string value = text;
    for (const auto& handler : handlers) handler(value);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) { Focus(); }

void InputField::Changed(bool notify)
{
    Show();
    if (!notify) return;
    const std::vector<Delegate<const std::string&>> handlers = onValueChanged;
    // A copy, so later handlers get the same value even if an earlier one changes the text.
    const std::string value = text;
    for (const auto& handler : handlers) handler(value);
}

void InputField::Show()
{
    Text* shown = textComponent.Get();
    if (!shown) return;
    // Typed text is shown as typed: a "<color=...>" the user enters must not restyle it.
    shown->supportRichText = false;
    shown->text = text.empty() ? placeholder : text;
}

} // namespace engine
