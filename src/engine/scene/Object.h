#pragma once
// Base of everything that can be destroyed (objects and components) and the weak reference to it.
// A reference to a destroyed object reads as null; game code tests "absent or destroyed" that way.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<char>& lifeToken() const { return alive_; }
  bool isAlive() const { return alive_ != nullptr; }

 protected:
  // Called once when the object dies; from then on every Ref to it reads as null.
  void markDead() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) { reset(o.get()); }

  void reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? std::weak_ptr<char>(p->lifeToken()) : std::weak_ptr<char>();
    if (p && token_.expired()) ptr_ = nullptr;
  }
  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  // Both pointer forms: with only the const one, `ref == this` (a non-const pointer) ties with the
  // built-in pointer comparison through `operator T*` and does not compile.
  bool operator==(T* p) const { return get() == p; }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

// Weak references to the items of an owning list, for loops that call out into code that may destroy,
// add or move items: the loop walks what stood when it began and skips what has died since.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<Ref<T>> refs;
  refs.reserve(list.size());
  for (auto& item : list) refs.emplace_back(item.get());
  return refs;
}

}  // namespace engine
