/*
 * Turns a class name from a design into a new component by searching a fixed table that pairs each
 * name with a creation function.
 */
#include "gui/class_registry.h"

#include <string>

#include "gui/button.h"
#include "gui/open_dialog.h"
#include "gui/progress_bar.h"
#include "gui/radio_group.h"
#include "gui/static_text.h"

namespace {

template <class T>
std::unique_ptr<TComponent> Create() {
  return std::make_unique<T>();
}

struct ComponentClass {
  std::string_view name;
  std::unique_ptr<TComponent> (*create)();
};

// A design can use only the classes with a row here; each must derive from TComponent and be
// constructible without arguments.
constexpr ComponentClass kClasses[] = {
    {"TButton", Create<TButton>},           {"TOpenDialog", Create<TOpenDialog>},
    {"TProgressBar", Create<TProgressBar>}, {"TRadioGroup", Create<TRadioGroup>},
    {"TStaticText", Create<TStaticText>},
};

}  // namespace

std::unique_ptr<TComponent> CreateComponentOfClass(std::string_view class_name) {
  for (const ComponentClass& component_class : kClasses) {
    if (component_class.name == class_name) return component_class.create();
  }
  throw EDesignError("unknown class " + std::string(class_name));
}
