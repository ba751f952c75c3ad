#pragma once
// Copies of lists. A clone copies the elements themselves: pointers and handles in it refer to
// the same objects as the original's.

#include <vector>

class CollectionExtensions {
public:
    CollectionExtensions() = delete;

    // A shallow copy: a new list of the same elements, in order.
    template <typename T>
    static std::vector<T> Clone(const std::vector<T>& list)
    {
        return std::vector<T>(list.begin(), list.end());
    }
};
