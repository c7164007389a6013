#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace game {

// A list of saved records whose elements never move: other objects keep references to them
// (a kitchen floor to its KitchenData, a manager slot to its ManagerProfile) while the list
// grows and shrinks. Copies are deep, and two lists are equal when their elements are.
template <class T>
class RecordList {
  public:
    RecordList() = default;
    RecordList(const RecordList& other) { *this = other; }
    RecordList(RecordList&&) noexcept = default;
    RecordList& operator=(RecordList&&) noexcept = default;
    RecordList& operator=(const RecordList& other) {
        if (this != &other) {
            items_.clear();
            items_.reserve(other.size());
            for (const T& t : other) {
                push_back(t);
            }
        }
        return *this;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    T& back() { return *items_.back(); }

    T& push_back(T value) {
        items_.push_back(std::make_unique<T>(std::move(value)));
        return *items_.back();
    }
    void erase(std::size_t i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i)); }
    // Removes the element that `record` refers to; returns whether it was in the list.
    bool Remove(const T& record) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == &record) {
                erase(i);
                return true;
            }
        }
        return false;
    }
    void clear() { items_.clear(); }

    template <class Ptr, class Ref>
    class Iter {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;

        Iter() = default;
        explicit Iter(Ptr p) : p_(p) {}
        Ref operator*() const { return **p_; }
        auto* operator->() const { return p_->get(); }
        Iter& operator++() {
            ++p_;
            return *this;
        }
        Iter operator++(int) {
            Iter before = *this;
            ++p_;
            return before;
        }
        bool operator==(const Iter& o) const { return p_ == o.p_; }

      private:
        Ptr p_;
    };
    using iterator = Iter<typename std::vector<std::unique_ptr<T>>::iterator, T&>;
    using const_iterator = Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T&>;
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    friend bool operator==(const RecordList& a, const RecordList& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }

  private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace game
