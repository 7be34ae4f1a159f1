#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/design.h"
#include "gui/object.h"

// An object with a name that may own others: a form owns its controls and
// releases them with itself.
class TComponent : public TObject {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  TComponent* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* Own(std::unique_ptr<TComponent> component);

  // Sets a property from a design; false when the class has no such property.
  virtual bool SetDesignProperty(const DesignProperty& property);
  // Binds an event from a design; false when the class has no such event.
  virtual bool SetDesignEvent(std::string_view event, TNotifyEvent handler);

 private:
  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};
