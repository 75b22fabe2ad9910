/*
 * Makes the taskbar group and name the game's windows by the application id and display name from
 * AppIdentity. claimAppIdentity sets the id for the process; nameWindowForTaskbar writes the id
 * and display name into one window's property store and commits them.
 */
#include "platform/host/win32/app_identity.h"

#include <shellapi.h>
#include <shobjidl.h>
#include <propkey.h>
#include <propvarutil.h>

#include <string>

namespace host::windows {

namespace {

std::wstring toWide(const std::string& text) {
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  // The size includes the terminator, so 1 means an empty string and 0 means the conversion
  // failed; both give an empty result.
  if (size <= 1) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  // The terminator the conversion wrote is dropped from the string.
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

void setText(IPropertyStore* store, const PROPERTYKEY& key, const std::wstring& text) {
  PROPVARIANT value;
  if (FAILED(::InitPropVariantFromString(text.c_str(), &value))) return;
  store->SetValue(key, value);
  ::PropVariantClear(&value);
}

}  // namespace

void claimAppIdentity(const AppIdentity& app) {
  // An empty id leaves the process with the system's default grouping.
  if (!app.desktopId.empty()) ::SetCurrentProcessExplicitAppUserModelID(toWide(app.desktopId).c_str());
}

void nameWindowForTaskbar(HWND window, const AppIdentity& app) {
  if (window == nullptr || app.desktopId.empty()) return;
  IPropertyStore* store = nullptr;
  if (FAILED(::SHGetPropertyStoreForWindow(window, IID_IPropertyStore, reinterpret_cast<void**>(&store))) ||
      store == nullptr) {
    return;
  }
  setText(store, PKEY_AppUserModel_ID, toWide(app.desktopId));
  // The display name is written only when the app has one.
  if (!app.displayName.empty()) setText(store, PKEY_AppUserModel_RelaunchDisplayNameResource, toWide(app.displayName));
  // Commit writes the changes before the store is released.
  store->Commit();
  store->Release();
}

}  // namespace host::windows
