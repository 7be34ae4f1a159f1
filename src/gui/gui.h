#pragma once

// The class layer the window is built on: the application object, forms made
// from designs, and the standard controls.
#include "gui/application.h"
#include "gui/button.h"
#include "gui/form.h"
#include "gui/open_dialog.h"
#include "gui/progress_bar.h"
#include "gui/radio_group.h"
#include "gui/static_text.h"
