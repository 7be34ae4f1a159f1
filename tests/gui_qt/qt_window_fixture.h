#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/qt/qt_backend.h"
#include "support/temp_folder.h"
#include "unit1/unit1.h"

// The program's window on the Qt backend, shown on the offscreen platform,
// its open dialog starting in a temporary folder.
class QtWindowTest : public testing::Test {
 protected:
  QtWindowTest() : QtWindowTest({}) {}
  // The program started as `trelvane FOLDER/NAME...`, the names in the
  // temporary folder.
  explicit QtWindowTest(const std::vector<std::string>& names_in_folder);
  ~QtWindowTest() override;

  QWidget* Window() const { return backend_.WindowOf(*form_); }
  template <class T>
  T* Widget(const char* name) const {
    T* widget = Window()->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* SelectButton() const { return Widget<QPushButton>("Button1"); }
  QPushButton* ConvertButton() const { return Widget<QPushButton>("bConv"); }
  QProgressBar* ProgressBar() const { return Widget<QProgressBar>("pbPr"); }
  QLabel* StatusText() const { return Widget<QLabel>("stInf"); }
  // The direction's radio button showing `text`.
  QRadioButton* DirectionItem(const QString& text) const;

  // Clicks where the user would: on the button's face or the radio's circle.
  static void Click(QAbstractButton* button);
  // Source files a.txt, b.txt, ... with one line each, in the temporary folder.
  void MakeSources(int count);
  std::string FileInFolder(const std::string& name) const { return folder_.File(name); }
  QString FolderPath() const;

  // The backend goes last: the window's widgets mirror the form's controls.
  QtBackend backend_;
  TApplication application_{backend_};
  TForm1* form_ = nullptr;
  TempFolder folder_;
};
