#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A form's design as data: its objects with their classes and property values,
// the way a form designer stores it. Values are text: numbers in decimal,
// booleans "True"/"False", strings as they are, lists one item per line, sets
// as "[a, b]". A property named "On..." names the form's method to bind.
struct DesignProperty {
  std::string_view name;
  std::string_view value;
};

struct DesignObject {
  std::string_view name;
  std::string_view class_name;
  std::vector<DesignProperty> properties;
  std::vector<DesignObject> children = {};
};

// A design that does not fit the class it is loaded into: a programming error,
// reported when the program starts.
class EDesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readers of design values; each raises EDesignError for text of the wrong form.
int DesignInteger(const DesignProperty& property);
bool DesignBoolean(const DesignProperty& property);
std::vector<std::string> DesignList(const DesignProperty& property);
std::vector<std::string> DesignSet(const DesignProperty& property);
