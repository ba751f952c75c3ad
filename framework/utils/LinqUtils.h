#pragma once
// Null tests over sequences of pointer-like elements: raw and smart pointers, optionals, and
// anything else that tests as false when empty (handles). Numbers and bools are not null-like.

#include <algorithm>
#include <concepts>
#include <ranges>
#include <type_traits>
#include <utility>

template <typename E>
concept NullableElement = !std::is_arithmetic_v<std::remove_cvref_t<E>> && requires(const E& element) {
    { static_cast<bool>(element) };
};

class LinqUtils {
public:
    LinqUtils() = delete;

    // True when every element is null; an empty sequence gives true.
    template <std::ranges::input_range R>
        requires NullableElement<std::ranges::range_reference_t<R>>
    static bool AllNull(R&& sequence)
    {
        return std::ranges::none_of(sequence, [](const auto& element) { return static_cast<bool>(element); });
    }

    // A lazy view of the non-null elements, in order: nothing is tested until the view is walked.
    // A view of a named list refers to it and must not outlive it; a temporary list is moved in.
    template <std::ranges::viewable_range R>
        requires NullableElement<std::ranges::range_reference_t<R>>
    static auto WhereNotNull(R&& sequence)
    {
        return std::views::filter(std::forward<R>(sequence),
                                  [](const auto& element) { return static_cast<bool>(element); });
    }
};
