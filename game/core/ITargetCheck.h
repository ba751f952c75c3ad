#pragma once
// Anything that can say whether a level's goal is reached (the controller's win test asks).
// Main thread only.

class ITargetCheck {
public:
    virtual ~ITargetCheck() = default;
    [[nodiscard]] virtual bool CheckTargetComplete() const = 0;

protected:
    ITargetCheck() = default;
    ITargetCheck(const ITargetCheck&) = default;
    ITargetCheck& operator=(const ITargetCheck&) = default;
};
