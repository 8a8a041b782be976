/*
 * Keeps net words and goals per local day in two maps: the days last read or written, and this
 * copy's unsaved changes. Edits touch only the unsaved changes, and each query adds the two
 * together, so nothing shown is stored separately. A save rereads the file, lays the changes over
 * it, and only after a successful write makes the result the new base and empties the changes.
 * Loading discards unsaved changes.
 */
#include "projects/writing_history.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/file_system.h"
#include "settings/xml_document_file.h"

namespace {

const char kRoot[] = "writing_history";
const char kDay[] = "day";

// Zero padding makes text order equal date order for four-digit years, which the sorted map and
// the trimming of old days depend on.
std::string DateOf(std::tm day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday);
    return text;
}

// "YYYY-MM-DD" as a calendar day at noon (clear of daylight-saving shifts);
// false for anything else.
bool ParseDate(const std::string& date, std::tm& day) {
    int year = 0, month = 0, mday = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "2027-1-4xx" has ten characters but converts four fields
    // instead of three, so it is refused.
    if (date.size() != 10 ||
        std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &year, &month, &mday, &rest) != 3 || month < 1 ||
        month > 12 || mday < 1 || mday > 31) {
        return false;
    }
    day = std::tm{};
    day.tm_year = year - 1900;
    day.tm_mon = month - 1;
    day.tm_mday = mday;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    return true;
}

// A whole number attribute; false when missing or not a number.
bool LongAttribute(const wxXmlNode* node, const char* name, long& value) {
    wxString text;
    return node->GetAttribute(name, &text) && text.ToLong(&value);
}

}  // namespace

WritingHistory::WritingHistory(Clock clock) : m_clock(std::move(clock)) {}

WritingHistory::Clock WritingHistory::SystemClock() {
    return [] { return std::time(nullptr); };
}

std::string WritingHistory::Today() const {
    const std::time_t now = m_clock();
    std::tm local{};
    localtime_r(&now, &local);
    return DateOf(local);
}

std::string WritingHistory::DaysBefore(const std::string& date, int days) {
    std::tm day{};
    if (!ParseDate(date, day)) {
        return {};
    }
    day.tm_mday -= days;
    // mktime brings an out-of-range day back into the calendar: 2027-01-04 less 5 days is January
    // -1, which becomes 2026-12-30.
    std::mktime(&day);
    return DateOf(day);
}

void WritingHistory::AddWords(long change, long goal) {
    const std::string today = Today();
    Entry& pending = m_pending[today];
    pending.net += change;
    pending.goal = std::max(goal, 0L);
    DropEmptyChange(today);
}

void WritingHistory::SetGoal(long goal) {
    const std::string today = Today();
    goal = std::max(goal, 0L);
    // A day with neither read nor pending words gets no entry, so setting a goal alone never
    // creates one.
    if ((!m_days.count(today) && !m_pending.count(today)) || Shown(today).goal == goal) {
        return;
    }
    m_pending[today].goal = goal;
    DropEmptyChange(today);
}

WritingHistory::Entry WritingHistory::Shown(const std::string& date) const {
    Entry shown;
    if (const auto read = m_days.find(date); read != m_days.end()) {
        shown = read->second;
    }
    if (const auto pending = m_pending.find(date); pending != m_pending.end()) {
        shown.net += pending->second.net;
        // The pending goal replaces the one read, even when it is 0, while net words add up.
        shown.goal = pending->second.goal;
    }
    return shown;
}

void WritingHistory::DropEmptyChange(const std::string& date) {
    const auto pending = m_pending.find(date);
    const auto read = m_days.find(date);
    const long goal_read = read == m_days.end() ? 0 : read->second.goal;
    // With 300 words and goal 500 read, adding 40 and then -40 leaves net 0 and the same goal; the
    // entry goes, and a save then has nothing to write. A changed goal keeps it.
    if (pending != m_pending.end() && pending->second.net == 0 &&
        pending->second.goal == goal_read) {
        m_pending.erase(pending);
    }
}

WritingDay WritingHistory::Day(const std::string& date) const {
    WritingDay day;
    day.date = date;
    const Entry shown = Shown(date);
    // Only the result is clamped. After +100 and -250 the net stays -150 and shows as 0; +200 then
    // shows 50.
    day.words = std::max(shown.net, 0L);
    day.goal = shown.goal;
    return day;
}

std::vector<WritingDay> WritingHistory::LastDays(int count) const {
    std::vector<WritingDay> days;
    const std::string today = Today();
    for (int back = count - 1; back >= 0; --back) {
        days.push_back(Day(DaysBefore(today, back)));
    }
    return days;
}

int WritingHistory::Streak() const {
    const std::string today = Today();
    // An unmet goal today adds nothing but does not stop the walk back, which begins at yesterday.
    int streak = Day(today).MetGoal() ? 1 : 0;
    for (int back = 1; back <= kKeptDays; ++back) {
        if (!Day(DaysBefore(today, back)).MetGoal()) {
            break;
        }
        ++streak;
    }
    return streak;
}

int WritingHistory::SecondsToNextDay() const {
    const std::time_t now = m_clock();
    std::tm midnight{};
    localtime_r(&now, &midnight);
    midnight.tm_mday += 1;
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    // Lets mktime work out daylight saving for that midnight, so a day when clocks go back counts
    // 25 hours, or 90000 seconds from its start.
    midnight.tm_isdst = -1;
    const std::time_t next = std::mktime(&midnight);
    return static_cast<int>(std::max<std::time_t>(next - now, 1));
}

void WritingHistory::DropOldDays(Days& days) const {
    const std::string oldest = DaysBefore(Today(), kKeptDays - 1);
    // The oldest kept day is 399 back, making 400 with today; lower_bound spares that day itself.
    days.erase(days.begin(), days.lower_bound(oldest));
}

bool WritingHistory::ReadDays(const std::string& path, Days& days) {
    days.clear();
    wxXmlDocument doc;
    switch (LoadXmlDocumentFileKeepingDamaged(path, doc)) {
        case XmlFileLoad::Missing:
            return true;
        case XmlFileLoad::Damaged:
            return false;
        case XmlFileLoad::Loaded:
            break;
    }
    if (XmlNodeName(doc.GetRoot()) != kRoot) {
        platform::KeepAside(path);
        return false;
    }
    // A day that does not read is left out; the others stand.
    for (const wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext()) {
        std::tm parsed{};
        Entry entry;
        const std::string date = node->GetAttribute("date").utf8_string();
        if (node->GetType() != wxXML_ELEMENT_NODE || XmlNodeName(node) != kDay ||
            !ParseDate(date, parsed) || !LongAttribute(node, "words", entry.net)) {
            continue;
        }
        // The result is ignored on purpose: a day lacking a goal still counts, with goal 0.
        LongAttribute(node, "goal", entry.goal);
        entry.goal = std::max(entry.goal, 0L);
        days[date] = entry;
    }
    return true;
}

bool WritingHistory::Load(const std::string& path) {
    m_pending.clear();
    return ReadDays(path, m_days);
}

bool WritingHistory::Save(const std::string& path) {
    if (m_pending.empty()) {
        return true;
    }
    // What other copies wrote since stands; this copy's changes go on top.
    Days days;
    // A damaged file leaves the map empty, so the save goes on with this copy's changes alone.
    ReadDays(path, days);
    for (const auto& [date, change] : m_pending) {
        Entry& day = days[date];
        day.net += change.net;
        day.goal = change.goal;
    }
    DropOldDays(days);
    wxXmlDocument doc;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, kRoot);
    doc.SetRoot(root);
    for (const auto& [date, entry] : days) {
        wxXmlNode* day = AddXmlElement(root, kDay);
        day->AddAttribute("date", wxString::FromUTF8(date));
        day->AddAttribute("words", wxString::Format("%ld", entry.net));
        day->AddAttribute("goal", wxString::Format("%ld", entry.goal));
    }
    if (!SaveXmlDocumentFile(doc, path)) {
        return false;
    }
    // Reached only after the write succeeded. Clearing the changes here stops the next save from
    // adding them twice: 100 pending over 50 in the file gives 150, not 250 later.
    m_days = std::move(days);
    m_pending.clear();
    return true;
}
