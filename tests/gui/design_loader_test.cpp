// Making a form from its design: fields and events bound by name, and a
// design that does not fit its class refused at start-up.
#include <gtest/gtest.h>

#include "gui/gui.h"
#include "gui/null_backend.h"

namespace {

// A form class whose design each test gives.
class TTestForm : public TForm {
 public:
  // A static pointer, because CreateForm builds the form itself and the test cannot hand it a
  // design. It must be set before CreateForm, as Design() dereferences it unchecked.
  static const DesignObject* design;
  TButton* Button1 = nullptr;
  int clicks = 0;

  const DesignObject& Design() const override { return *design; }

 protected:
  // These strings are the names a design may use: an object called Button1 is stored in the field,
  // and an OnClick value of Button1Click runs the lambda. A name not published here makes the load
  // fail.
  void Publish(PublishedNames& names) override {
    names.Field("Button1", Button1);
    names.Method("Button1Click", [this](TObject*) { ++clicks; });
  }
};
const DesignObject* TTestForm::design = nullptr;

class DesignLoader : public testing::Test {
 protected:
  DesignLoader() { Application = &application_; }
  // Runs before the members are destroyed, so the global never points at a dead application_.
  ~DesignLoader() override { Application = nullptr; }

  // Creates a TTestForm from `design`; the error box text, or "" when it loads.
  std::string Load(const DesignObject& design) {
    TTestForm::design = &design;
    application_.CreateForm(form_);
    return backend_.error_boxes.empty() ? "" : backend_.error_boxes.back().text;
  }

  // Declared before application_, which is constructed over it and so must also be destroyed
  // first.
  NullBackend backend_;
  TApplication application_{backend_};
  TTestForm* form_ = nullptr;
};

TEST_F(DesignLoader, BindsFieldsPropertiesAndEventsByName) {
  const DesignObject design = {
      "Form",
      "TTestForm",
      {{"Caption", "Test"}},
      {{"Button1", "TButton", {{"Caption", "Go"}, {"OnClick", "Button1Click"}}}}};
  EXPECT_EQ(Load(design), "");
  ASSERT_NE(form_->Button1, nullptr);
  // A "Go" here shows that the child's own property list was applied, not just the form's.
  EXPECT_EQ(form_->Button1->Caption(), "Go");
  EXPECT_EQ(form_->Button1->Owner(), form_);
  // The click reaches the counter only if the text "Button1Click" was resolved to the published
  // method.
  form_->Button1->Click();
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_EQ(application_.ExitCode(), 0);
}

TEST_F(DesignLoader, RefusesWhatTheClassDoesNotHave) {
  const struct {
    const char* fault;
    DesignObject design;
  } kCases[] = {
      {"no published field Button2", {"Form", "TTestForm", {}, {{"Button2", "TButton", {}}}}},
      {"no published field Button1 of class TStaticText",
       {"Form", "TTestForm", {}, {{"Button1", "TStaticText", {}}}}},
      {"no published method Button1Clicked",
       {"Form", "TTestForm", {}, {{"Button1", "TButton", {{"OnClick", "Button1Clicked"}}}}}},
      {"no property Colour", {"Form", "TTestForm", {{"Colour", "clRed"}}, {}}},
      {"unknown class TListBox", {"Form", "TTestForm", {}, {{"List1", "TListBox", {}}}}},
      {"Form: property Left: \"ten\" is not a number",
       {"Form", "TTestForm", {{"Left", "ten"}}, {}}},
  };
  // Each case gets its own backend and application, so the count of one error box below belongs to
  // that case alone.
  for (const auto& c : kCases) {
    NullBackend backend;
    TApplication application(backend);
    Application = &application;
    TTestForm* form = nullptr;
    TTestForm::design = &c.design;
    application.CreateForm(form);
    ASSERT_EQ(backend.error_boxes.size(), 1u) << c.fault;
    // The listed fault is only a part of the message, so it is searched for, and the whole text is
    // printed on a mismatch.
    EXPECT_NE(backend.error_boxes[0].text.find(c.fault), std::string::npos)
        << backend.error_boxes[0].text;
    // A form that fails to load ends in exit code 1 and never becomes the main form.
    EXPECT_EQ(application.ExitCode(), 1);
    EXPECT_EQ(application.MainForm(), nullptr);
  }
}

}  // namespace
