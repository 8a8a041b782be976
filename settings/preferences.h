#pragma once

#include <map>
#include <string>
#include <vector>

#include "settings/i_prefs_user.h"

class wxXmlNode;

// The program version written into "conf" and shown to the writer.
inline constexpr const char* kPenwickVersion = "1.5.4";

// The writer's preferences: string keys to string values, ordered by
// byte-wise key comparison, kept in the file "conf" of the data folder.
// Setters never save; the owner saves at the moments it chooses. Also keeps
// the windows that want to hear when shared settings change.
class Preferences {
  public:
    Preferences();
    virtual ~Preferences() = default;

    // Every preference that has a default, set to it.
    void LayDownDefaults();

    std::string GetPref(const std::string& key) const;
    void SetPref(const std::string& key, const std::string& value);

    // Decimal with optional leading white space and sign, up to the first
    // other character; text without digits is 0; values beyond the signed
    // 32-bit range give the nearest limit.
    int GetIntPref(const std::string& key) const;
    // Stored as the 32-bit value printed unsigned: -1 is "4294967295".
    void SetIntPref(const std::string& key, int value);

    double GetDoublePref(const std::string& key) const;
    // The shortest form that reads back as the same value: 0.75 is "0.75",
    // 1.0 is "1", 0.6 * 0.8333333 is "0.49999998".
    void SetDoublePref(const std::string& key, double value);

    // True only for exactly "1".
    bool GetBoolPref(const std::string& key) const;
    void SetBoolPref(const std::string& key, bool value);

    const std::map<std::string, std::string>& AllPrefs() const { return m_prefs; }

    // Reads "conf": every child of the root names a preference holding its
    // text, except "version" (read, not kept) and the mood lists ("moods",
    // "user_moods"), which are not preferences. Keys absent from the file
    // keep their values. False when the file is missing or does not parse;
    // nothing changes then, and a file that does not parse is first copied
    // beside itself as "conf_bad.xml".
    bool ReadConf(const std::string& path);

    // Writes "conf": the root "conf", one element per preference in key
    // order, then "version". False when the file could not be written.
    bool WriteConf(const std::string& path) const;

    void AddPrefsUser(IPrefsUser* user);
    void RemovePrefsUser(IPrefsUser* user);
    // Tells every registered window, in registration order.
    virtual void NotifyPrefsUsers();

  protected:
    // A mood list found in "conf" ("moods" or "user_moods"); the
    // preferences themselves keep no moods.
    virtual void ReadMoodList(const std::string& /*list*/, const wxXmlNode* /*element*/) {}

  private:
    std::map<std::string, std::string> m_prefs;
    std::vector<IPrefsUser*> m_prefs_users;
};
