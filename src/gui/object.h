#pragma once

#include <functional>

// The root of the class layer's objects: what an event handler's Sender points to.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler that takes the object that fired it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
