#pragma once
// The base of a record that holds a list of T read from a JSON resource, with a deep copy.
// T is cloneable: its Clone() when it has one, else its copy. Records are used on one thread.

#include "engine/core/Assert.h"

#include <any>
#include <concepts>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

template <typename T>
class DataJsonBase {
public:
    DataJsonBase() = default;
    DataJsonBase(const DataJsonBase&) = delete;   // copies go through Clone, which keeps the type
    DataJsonBase& operator=(const DataJsonBase&) = delete;
    virtual ~DataJsonBase() = default;

    // Appends the object when it holds a T exactly, creating the list on the first element;
    // an object of any other type is ignored.
    void AddData(const std::any& obj)
    {
        const T* const element = std::any_cast<T>(&obj);
        if (element == nullptr) return;
        if (!Data) Data.emplace();
        Data->push_back(*element);
    }

    // A new record of the same concrete type whose list holds clones of the elements, in order;
    // nullptr when the list is missing or empty.
    std::unique_ptr<DataJsonBase> Clone() const
    {
        if (!Data || Data->empty()) return nullptr;
        std::unique_ptr<DataJsonBase> copy = NewInstance();
        BUBBLES_ASSERT(copy != nullptr && typeid(*copy) == typeid(*this));   // NewInstance not overridden
        copy->Data.emplace();
        copy->Data->reserve(Data->size());
        for (const T& element : *Data) copy->Data->push_back(CloneElement(element));
        return copy;
    }

    std::optional<std::vector<T>> Data;   // missing until the first element

protected:
    // A new, empty record of the concrete type. Every derived record overrides it, so that
    // Clone gives the same type.
    virtual std::unique_ptr<DataJsonBase> NewInstance() const { return std::make_unique<DataJsonBase>(); }

private:
    static T CloneElement(const T& element)
    {
        if constexpr (requires { { element.Clone() } -> std::convertible_to<T>; }) {
            return element.Clone();
        } else {
            return element;
        }
    }
};
