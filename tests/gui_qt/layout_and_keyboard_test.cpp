// The window as the design places it, and its use from the keyboard.
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "dialog_answers.h"
#include "gui/qt/dpi_scale.h"
#include "qt_window_fixture.h"

namespace {

TEST_F(QtWindowTest, WindowHasTheDesignsTitleAndClientArea) {
  // Expected sizes go through the same scale as the primary screen, so the test is not tied to one
  // resolution.
  const DpiScale scale = DpiScale::OfPrimaryScreen();
  EXPECT_EQ(Window()->windowTitle(), "Trelvane 1.00");
  EXPECT_TRUE(Window()->isVisible());
  // The design's outer 206 x 183 less the frame and caption bar it was drawn with.
  EXPECT_EQ(Window()->size(), QSize(scale(198), scale(156)));
  EXPECT_EQ(SelectButton()->geometry(), scale.Rect({8, 8, 75, 25}));
  EXPECT_EQ(StatusText()->geometry(), scale.Rect({8, 120, 185, 33}));
  EXPECT_EQ(StatusText()->frameStyle(), QFrame::Panel | QFrame::Sunken);
  EXPECT_FALSE(StatusText()->wordWrap());
}

// Compares the caption's width in the button's own font with the rectangle the style leaves inside
// the frame and padding. The style needs an option filled from the button to work that out.
bool ButtonCaptionFits(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QRect room =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  return QFontMetrics(button.font()).horizontalAdvance(button.text()) <= room.width();
}

TEST_F(QtWindowTest, EveryCaptionFitsItsControl) {
  EXPECT_TRUE(ButtonCaptionFits(*SelectButton()));
  EXPECT_TRUE(ButtonCaptionFits(*ConvertButton()));
  auto* group = Widget<QWidget>("rgConvD");
  EXPECT_LE(group->minimumSizeHint().width(), group->width());
  for (QRadioButton* item : Window()->findChildren<QRadioButton*>()) {
    EXPECT_LE(item->sizeHint().width(), item->width()) << item->text().toStdString();
    EXPECT_LE(item->sizeHint().height(), item->height()) << item->text().toStdString();
  }
  // With word wrap off, the size hint is the width of the whole text on one line, so a wider hint
  // would mean a cut-off text.
  EXPECT_LE(StatusText()->sizeHint().width(), StatusText()->width());
}

TEST_F(QtWindowTest, LongestRunStatusFitsTheStatusText) {
  // Setting the control's caption reaches the label at once, so the widest text can be measured
  // without converting 1000 files.
  form_->stInf->SetCaption("Converting 1000 file of 1000");
  EXPECT_LE(StatusText()->sizeHint().width(), StatusText()->width());
}

TEST_F(QtWindowTest, FocusStartsOnSelectFilesAndTabFollowsTheDesign) {
  EXPECT_EQ(Window()->focusWidget(), SelectButton());
  std::vector<QWidget*> stops;
  QWidget* widget = SelectButton();
  // The focus chain is a ring, so the walk ends when it comes back to the first button. Testing at
  // the bottom lets that button be examined too. The chain also holds the window itself and
  // widgets Tab does not stop at, and the condition below leaves these out.
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isWindow() == false) {
      stops.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != SelectButton());
  EXPECT_EQ(stops,
            (std::vector<QWidget*>{SelectButton(), ConvertButton(), DirectionItem("OEM -> ANSI"),
                                   DirectionItem("ANSI -> OEM")}));
}

// ButtonsAreNeverDefaultButtons checks that neither button is default or auto-default, so this
// press cannot rest on Qt's handling of default buttons.
TEST_F(QtWindowTest, EnterPressesTheFocusedButton) {
  FileDialogOpening opening;
  WillCancelFileDialog(&opening);
  QTest::keyClick(SelectButton(), Qt::Key_Return);
  EXPECT_TRUE(opening.opened);
}

// Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs its own
// check.
TEST_F(QtWindowTest, KeypadEnterAndSpacePressTheFocusedButton) {
  FileDialogOpening by_keypad;
  WillCancelFileDialog(&by_keypad);
  QTest::keyClick(SelectButton(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(by_keypad.opened);

  // An answer serves one dialog, so a second one is set up. The fresh record keeps this check from
  // passing on what the first press left behind.
  FileDialogOpening by_space;
  WillCancelFileDialog(&by_space);
  QTest::keyClick(SelectButton(), Qt::Key_Space);
  EXPECT_TRUE(by_space.opened);
}

// The two properties are checked apart because an auto-default button in a dialog becomes the
// default merely by getting the focus.
TEST_F(QtWindowTest, ButtonsAreNeverDefaultButtons) {
  for (QPushButton* button : {SelectButton(), ConvertButton()}) {
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
  }
}

}  // namespace
