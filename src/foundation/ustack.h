// A last-in first-out list; the last element of `items` is the top.
#pragma once
#include <optional>
#include <vector>

namespace tindora {

template <typename T>
class Stack {
  public:
    std::vector<T> items;

    void push(T value) { items.push_back(std::move(value)); }
    // Nothing when the stack is empty.
    std::optional<T> pop() {
        if (items.empty()) return std::nullopt;
        T top = std::move(items.back());
        items.pop_back();
        return top;
    }
};

}  // namespace tindora
