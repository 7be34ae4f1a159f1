#pragma once

// The one place that includes <windows.h>: everything Win32 goes through here.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs: the native calls that reach a name
// through an open folder.
#include <winternl.h>
