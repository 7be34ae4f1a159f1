#pragma once

#include <memory>

#include "gui/backend.h"

// The backend of the platform the program is built for; the build links the
// one that fits.
std::unique_ptr<Backend> CreatePlatformBackend();
