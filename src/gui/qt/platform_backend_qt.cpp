/*
 * Makes Qt the backend that the platform-neutral CreatePlatformBackend returns.
 */
#include "gui/platform_backend.h"
#include "gui/qt/qt_backend.h"

std::unique_ptr<Backend> CreatePlatformBackend() { return std::make_unique<QtBackend>(); }
