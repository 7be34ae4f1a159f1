#pragma once

#include "gui/control.h"

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A line of text that the program sets and the user only reads.
class TStaticText : public TControl {
 public:
  bool AutoSize() const { return auto_size_; }
  TStaticBorderStyle BorderStyle() const { return border_style_; }

  bool SetDesignProperty(const DesignProperty& property) override;

 private:
  bool auto_size_ = true;
  TStaticBorderStyle border_style_ = TStaticBorderStyle::sbsNone;
};
