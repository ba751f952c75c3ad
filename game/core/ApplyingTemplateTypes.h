#pragma once
// How a ball kind's overlay template is shown with the ball, with the numbers the item table
// stores: instead of the ball's picture, over it, or behind it.

enum class ApplyingTemplateTypes {
    Replace = 0,
    Apply = 1,
    Behind = 2,
};

// Whether a stored number names a member.
constexpr bool IsApplyingTemplateType(int value) { return value >= 0 && value <= 2; }
