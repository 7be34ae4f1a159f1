/*
 * Links components into an ownership tree and gives the default answer, false, to design values a
 * class does not know.
 */
#include "gui/component.h"

TComponent* TComponent::Own(std::unique_ptr<TComponent> component) {
  component->owner_ = this;
  // The move empties `component`, so its owner is set before and the result is read back from the
  // list.
  components_.push_back(std::move(component));
  return components_.back().get();
}

bool TComponent::SetDesignProperty(const DesignProperty&) { return false; }

bool TComponent::SetDesignEvent(std::string_view, TNotifyEvent) { return false; }
