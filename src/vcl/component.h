#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vcl {

// A component belongs to its owner and is destroyed with it, newest first.
class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Creates a component owned by this one.
  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* raw = component.get();
    owned_.push_back(std::move(component));
    return raw;
  }

 protected:
  // Frees the owned components now, before a derived destructor tears down what they use.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> owned_;
};

}  // namespace vcl
