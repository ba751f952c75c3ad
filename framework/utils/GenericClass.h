#pragma once
// A generic record holding one value.

template <typename T>
struct GenericClass {
    T someField{};
};
