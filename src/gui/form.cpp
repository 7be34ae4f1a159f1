/*
 * Builds a live form from its design and answers the questions asked of it afterwards. LoadDesign
 * collects the names the form class publishes, sets up the form itself, then makes, names and sets
 * up the design's children one at a time, putting each in its published field. Entries starting
 * with "On" are looked up among the published methods; other entries go to the component's
 * SetDesignProperty. A name that finds no taker ends the load with an EDesignError that starts
 * with the component's name.
 */
#include "gui/form.h"

#include <algorithm>
#include <array>

#include "gui/application.h"
#include "gui/class_registry.h"

namespace {

// Form settings the design records and this layer takes as they are: the
// colors and charset are the platform's defaults, and the design is always
// laid out at 96 pixels per inch with the control order it lists.
constexpr std::array<std::string_view, 7> kRecordedFormSettings = {
    "Color",          "Font.Charset",  "Font.Color", "Font.Style",
    "OldCreateOrder", "PixelsPerInch", "TextHeight"};

[[noreturn]] void DesignFault(const TComponent& component, const std::string& what) {
  throw EDesignError(component.Name() + ": " + what);
}

void BindEvent(TComponent& component, const DesignProperty& property, const PublishedNames& names) {
  const TNotifyEvent* method = names.FindMethod(property.value);
  if (method == nullptr) {
    DesignFault(component, "no published method " + std::string(property.value));
  }
  if (!component.SetDesignEvent(property.name, *method)) {
    DesignFault(component, "no event " + std::string(property.name));
  }
}

// A value of the wrong form is reported with the object it belongs to.
bool SetPropertyNamingTheObject(TComponent& component, const DesignProperty& property) {
  try {
    return component.SetDesignProperty(property);
  } catch (const EDesignError& fault) {
    DesignFault(component, fault.what());
  }
}

void ApplyProperties(TComponent& component, const DesignObject& design,
                     const PublishedNames& names) {
  for (const DesignProperty& property : design.properties) {
    // The two-letter prefix alone decides, case included: "OnCreate" is bound as an event, while
    // "Options" stays a property.
    if (property.name.substr(0, 2) == "On") {
      BindEvent(component, property, names);
    } else if (!SetPropertyNamingTheObject(component, property)) {
      DesignFault(component, "no property " + std::string(property.name));
    }
  }
}

}  // namespace

bool PublishedNames::AssignField(std::string_view name, TComponent* component) const {
  auto slot = std::find_if(fields_.begin(), fields_.end(),
                           [name](const FieldSlot& field) { return field.name == name; });
  // An unknown name stops before the assignment; otherwise the slot's own cast decides, and a
  // failed cast leaves the field as it was. With duplicate names the first one published wins.
  return slot != fields_.end() && slot->assign(component);
}

const TNotifyEvent* PublishedNames::FindMethod(std::string_view name) const {
  auto slot = std::find_if(methods_.begin(), methods_.end(),
                           [name](const MethodSlot& method) { return method.name == name; });
  // The pointer leads into methods_, so it holds only until another method is published or this
  // object goes away.
  return slot == methods_.end() ? nullptr : &slot->method;
}

void TForm::LoadDesign() {
  const DesignObject& design = Design();
  PublishedNames names;
  Publish(names);
  // The name comes before the properties because DesignFault puts it at the start of its message.
  SetName(design.name);
  ApplyProperties(*this, design, names);
  for (const DesignObject& child : design.children) {
    TComponent* component = Own(CreateComponentOfClass(child.class_name));
    component->SetName(child.name);
    ApplyProperties(*component, child, names);
    // One false covers both a missing field and a field of another class, so the message gives the
    // name and the class.
    if (!names.AssignField(child.name, component)) {
      DesignFault(*this, "no published field " + std::string(child.name) + " of class " +
                             std::string(child.class_name));
    }
  }
}

std::vector<TControl*> TForm::Controls() const {
  std::vector<TControl*> controls;
  for (const auto& component : Components()) {
    // Components that are not controls, such as a TOpenDialog, drop out here. The form keeps
    // ownership of those returned.
    if (auto* control = dynamic_cast<TControl*>(component.get())) controls.push_back(control);
  }
  // A stable sort keeps controls with equal tab orders in the order Components() gives them.
  std::stable_sort(controls.begin(), controls.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return controls;
}

void TForm::Close() { Application->GetBackend().CloseForm(*this); }

void TForm::DropFiles(const std::vector<std::string>& files) {
  if (OnDropFiles) OnDropFiles(this, files);
}

bool TForm::SetDesignProperty(const DesignProperty& property) {
  if (property.name == "Font.Name") {
    font_.name = property.value;
  } else if (property.name == "Font.Height") {
    // Recorded settings skip both this branch and the base class: they count as known, and their
    // values are neither read nor kept.
    font_.height = DesignInteger(property);
  } else if (std::find(kRecordedFormSettings.begin(), kRecordedFormSettings.end(), property.name) ==
             kRecordedFormSettings.end()) {
    return TControl::SetDesignProperty(property);
  }
  return true;
}

bool TForm::SetDesignEvent(std::string_view event, TNotifyEvent handler) {
  // False makes BindEvent report the event as unknown. OnDropFiles cannot be bound here, as its
  // handler has another signature.
  if (event != "OnCreate") return false;
  OnCreate = std::move(handler);
  return true;
}
