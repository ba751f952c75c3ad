#pragma once
// List helpers of the game's effects and matching code: merging without duplicates, the
// distinct elements in order, and a uniformly random element (elements compare with ==); and
// the translation of a screen's text through the game screens' string table. Main thread.

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Text;
}

class RegisteApi {
public:
    RegisteApi() = delete;

    // Sets the text to the game table's text for the message (the message itself when the
    // table lacks it); needChangeFont is not used.
    static void LangTranslate(engine::Text& text, const std::string& message, bool needChangeFont);

    // Appends to list1 each element of list2 that list1 does not contain yet, in list2's order
    // (so a value repeated in list2 is added once). list1 and list2 may be the same list.
    template <typename T>
    static void AddFrom(std::vector<T>& list1, const std::vector<T>& list2)
    {
        const std::size_t count = list2.size();   // list2 may be list1, which grows
        for (std::size_t i = 0; i < count; ++i) {
            if (std::find(list1.begin(), list1.end(), list2[i]) == list1.end()) list1.push_back(list2[i]);
        }
    }

    // The distinct elements of the list in first-occurrence order.
    template <typename T>
    static std::vector<T> ToAlone(const std::vector<T>& list)
    {
        std::vector<T> distinct;
        AddFrom(distinct, list);
        return distinct;
    }

    // An element drawn uniformly (engine::Random). The list must not be empty.
    template <typename T>
    static T RandomInList(const std::vector<T>& list)
    {
        BUBBLES_ASSERT(!list.empty());
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
};
