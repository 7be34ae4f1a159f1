#include <algorithm>
#include <limits>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

int Length(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

// GetFullPathNameW takes the current folder for a relative path.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(full.size());
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0) return path;
    if (length < size) return full.substr(0, length);
    full.resize(length);
  }
}

}  // namespace

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()), wide.data(), count);
  return wide;
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), Length(text.size()), nullptr, 0,
                                        nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), Length(text.size()), narrow.data(), count, nullptr,
                      nullptr);
  return narrow;
}

// Windows reads a last name such as "aux.txt" or "nul" as a device, and drops
// the dots and spaces it ends in; what the user named is the file of that
// very name. Only "." and ".." are steps, and only the folder before the name
// is made full: ended in its separator, none of its names is a last one.
std::wstring FullWidePath(const std::wstring& path) {
  const std::size_t delimiter = path.find_last_of(L"\\/:");
  const std::size_t name_start = delimiter == std::wstring::npos ? 0 : delimiter + 1;
  const std::wstring_view name = std::wstring_view(path).substr(name_start);
  if (name.empty() || name == L"." || name == L"..") return FullPath(path);
  std::wstring folder = FullPath(name_start == 0 ? L".\\" : path.substr(0, name_start));
  if (!folder.ends_with(L'\\')) folder += L'\\';
  return folder.append(name);
}

// A network path \\server\share becomes \\?\UNC\server\share. One in the
// \\?\ form already, or one of the \\.\ devices, stays as the user gave it:
// opening it, the file service refuses a device.
std::wstring WidePath(std::string_view path) {
  std::wstring wide = Wide(path);
  if (wide.empty() || wide.starts_with(L"\\\\?\\")) return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.starts_with(L"\\\\.\\")) return wide;
  const std::wstring full = FullWidePath(wide);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform
