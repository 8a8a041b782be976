#pragma once

// A window that follows shared settings: it registers with the application
// store and is told after contexts, projects, the mood or other shared
// preferences change.
class IPrefsUser {
  public:
    virtual void PrefsChanged() {}
    virtual ~IPrefsUser() = default;
};
