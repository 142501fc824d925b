/*
 * Holds its elements in an array inside the object, of which the first size_ are in use. The other
 * constructors pass through the one that takes a size, so its assertion covers them too. Sizes and
 * indices are checked by assertions alone, so a build with NDEBUG leaves these limits to the
 * caller.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace numlib {

// A vector that lives in place, so that the Monte Carlo loops never allocate. It converts to a
// span.
template <class T, std::size_t Capacity>
class BoundedVector {
 public:
  using value_type = T;
  using const_iterator = const T*;

  BoundedVector() = default;
  explicit BoundedVector(std::size_t size) : size_(size) { assert(size <= Capacity); }  // zeros
  explicit BoundedVector(std::span<const T> values) : BoundedVector(values.size()) {
    std::copy(values.begin(), values.end(), begin());
  }
  BoundedVector(std::initializer_list<T> values) : BoundedVector(std::span(values)) {}

  std::size_t size() const { return size_; }
  T* begin() { return values_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return values_.data(); }
  const T* end() const { return begin() + size_; }

  T& operator[](std::size_t i) {
    assert(i < size_);
    return values_[i];
  }
  const T& operator[](std::size_t i) const {
    assert(i < size_);
    return values_[i];
  }

  void push_back(const T& value) {
    assert(size_ < Capacity);
    values_[size_++] = value;
  }
  // The element stays in the array, neither destroyed nor reset, until something overwrites it.
  void pop_back() {
    assert(size_ > 0);
    --size_;
  }

 private:
  std::array<T, Capacity> values_{};
  std::size_t size_ = 0;
};

}  // namespace numlib
