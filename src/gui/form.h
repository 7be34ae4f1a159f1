#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/control.h"
#include "gui/design.h"

// The font a form's controls are drawn in.
struct TFont {
  std::string name = "MS Sans Serif";
  int height = -11;  // negative: character height in pixels at 96 pixels per inch
};

// The names a form class gives the design to bind: its published fields and
// methods.
class PublishedNames {
 public:
  // A field that takes the design's object of this name, which must be a T.
  template <class T>
  void Field(std::string_view name, T*& field) {
    fields_.push_back({name, [&field](TComponent* component) {
                         auto* typed = dynamic_cast<T*>(component);
                         if (typed != nullptr) field = typed;
                         return typed != nullptr;
                       }});
  }
  void Method(std::string_view name, TNotifyEvent method) {
    methods_.push_back({name, std::move(method)});
  }

  // False when there is no field of that name or the object is of another class.
  bool AssignField(std::string_view name, TComponent* component) const;
  const TNotifyEvent* FindMethod(std::string_view name) const;

 private:
  struct FieldSlot {
    std::string_view name;
    std::function<bool(TComponent*)> assign;
  };
  struct MethodSlot {
    std::string_view name;
    TNotifyEvent method;
  };
  std::vector<FieldSlot> fields_;
  std::vector<MethodSlot> methods_;
};

// A handler of files dropped on a form: their full paths, in the order the
// platform gives them.
using TDropFilesEvent = std::function<void(TObject* Sender, const std::vector<std::string>& Files)>;

// A top-level window made from a design. A form class names its design and
// publishes the fields and methods the design binds by name.
class TForm : public TControl {
 public:
  TNotifyEvent OnCreate;
  // A form with this handler takes files dropped on its window; one without
  // it refuses them, and the pointer says so while files are dragged over it.
  TDropFilesEvent OnDropFiles;

  virtual const DesignObject& Design() const = 0;

  // Makes every object of the design, sets its properties, puts it in the
  // published field of its name and binds its events to the published
  // methods they name. A name the class does not publish is an EDesignError.
  void LoadDesign();

  // The form's controls in tab order.
  std::vector<TControl*> Controls() const;
  const TFont& Font() const { return font_; }
  void Close();
  // What the backend calls, through TApplication::Dispatch, for a drop.
  void DropFiles(const std::vector<std::string>& files);

  bool SetDesignProperty(const DesignProperty& property) override;
  bool SetDesignEvent(std::string_view event, TNotifyEvent handler) override;

 protected:
  virtual void Publish(PublishedNames& names) = 0;

 private:
  TFont font_;
};
