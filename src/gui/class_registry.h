#pragma once

#include <memory>
#include <string_view>

#include "gui/component.h"

// A new object of the class a design names; EDesignError for a class this
// layer does not have.
std::unique_ptr<TComponent> CreateComponentOfClass(std::string_view class_name);
