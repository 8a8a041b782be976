#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desk/notes_file.h"
#include "platform/background_writer.h"
#include "platform/folder_lock.h"

class IProjectWindow;
class MainBack;
struct PaperInfo;
struct ProjectInfo;

// What loading a working folder found.
enum class LoadResult {
    kLoaded,
    // The folder holds no pad file: nothing was loaded.
    kNoPad,
    // The pad file is there but could not be read: the rest was loaded and
    // the pad shows nothing of it, and is never saved over it.
    kPadUnreadable,
};

// How a working folder looks to Load, told before anything is loaded.
enum class FolderState {
    kLoadable,
    // Neither "pad.txt" nor "pad.rtf" is there: no project lives in it.
    kNoPad,
    // Something Load reads is there but cannot be read: the pad, a desk's
    // folder or its notes file.
    kDamaged,
};

// The project a main window shows: its working folder in the data folder
// and the lock held on it, the project record, the project file it came
// from or is saved to, its paper, and the pad and notes on the desk surface
// as they are loaded from and saved into the folder (at once, or on a
// worker thread a few seconds after the writer pauses). It also remembers
// what the project file was last written from, so the save question is
// asked only about changes. It shows nothing to the writer: failures come
// back as values.
class ProjectSession {
  public:
    // The surface carries the pad and the notes; the window answers the
    // project store's questions. Both outlive the session's use of them.
    ProjectSession(MainBack& surface, IProjectWindow& window);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // The working folder; empty when none could be made.
    const std::string& Folder() const { return m_folder; }
    // Makes `folder` the working folder and takes its lock in place of the
    // one held; false when the lock could not be taken (the folder is the
    // session's all the same).
    bool MoveTo(const std::string& folder);
    // Makes `folder` the working folder with a lock taken on it already.
    void AdoptFolder(const std::string& folder, FolderLock lock);
    // Takes the lock on the working folder again; true when held (and when
    // there is no folder to guard).
    bool TakeLock();
    void ReleaseLock() { m_lock.Release(); }

    ProjectInfo* Project() const { return m_project; }
    void SetProject(ProjectInfo* project) { m_project = project; }
    // A new project record for the working folder, registered with the
    // project store as open there.
    void StartNewRecord();

    // The project file as the title names it.
    const std::string& ProjectFile() const { return m_project_file; }
    void SetProjectFile(const std::string& name) { m_project_file = name; }
    // The project file Save writes back to; empty until there is one.
    const std::string& FileName() const { return m_file_name; }
    void SetFileName(const std::string& path) { m_file_name = path; }
    // Whether closing may ask about the project file.
    bool PromptOnClose() const { return m_prompt_on_close; }
    void SetPromptOnClose(bool prompt) { m_prompt_on_close = prompt; }

    PaperInfo& Paper() const { return *m_paper; }
    // Reads a paper file, keeps it as the project's "paper.xml" and gives
    // the pad its line count and rules; false, changing nothing, when the
    // file does not read as a paper.
    bool ApplyPaper(const std::string& paper_file);
    // The paper the preferences name, or the program's own default paper
    // when that one cannot be read.
    void ApplyDefaultPaper();

    // "pad.txt" or "pad.rtf" of the working folder, as the pad shows plain
    // or rich text.
    std::string PadFile() const;
    // Loads the working folder's pad, project record, notes and paper.
    LoadResult Load();
    // Looks at what Load would read of `folder` without loading it; the
    // files that could not be read are added to `unreadable`. A window
    // checks a folder this way before it lets go of the one it shows.
    static FolderState Inspect(const std::string& folder, std::vector<std::string>& unreadable);
    // An empty plain-text pad on desk 0 with every desk cleared.
    void ClearPadAndDesks();

    // Saves the pad, the notes, the paper and the project information into
    // the working folder; true when everything was written (and when there
    // is no folder). The files that could not be written are kept.
    bool Save();
    // The working folder's files the last Save could not write.
    const std::vector<std::string>& UnsavedFiles() const { return m_unsaved_files; }
    // The notes files that were damaged when the folder was loaded (their
    // desks show what could be read of them) and are not yet kept aside:
    // before a save writes over one, it is kept aside as "notes.xml_bad.xml"
    // (platform::KeepAside), and while that cannot be done it is not written
    // over.
    const std::set<std::string>& DamagedNotes() const { return m_damaged_notes; }
    // Saves the notes of desk 0-3 into its folder "spaceN" of the working
    // folder, made when missing; true when written (and when there is no
    // working folder).
    bool SaveDeskNotes(int desk);

    // The pad's text changed just now.
    void PadChanged();
    // Writes the pad when it changed and the writer has paused, and the
    // shown desk's notes when they changed and stayed so for one look, on
    // a worker thread. Gives the files the previous quick save could not
    // write.
    std::vector<std::string> QuickSave();
    // Waits for a quick save under way.
    void WaitForWrites() { m_background_writes.Wait(); }

    // True when the pad, the notes or the paper differ from what the
    // project file was last written from (or what the project was opened
    // with).
    bool ChangedSinceProjectFile() const;
    // What the project holds now becomes what its project file holds.
    void MarkProjectFileCurrent();

    // Whether the writer was told of a failed save since the last save that
    // worked: saying it at every try would only nag.
    bool FailedSaveSaid() const { return m_failed_save_said; }
    void SetFailedSaveSaid(bool said) { m_failed_save_said = said; }

    // How long the writer's pause must be before the quick save writes the
    // pad, which is also how often the window asks it to look.
    static constexpr std::chrono::milliseconds kTypingPause{2000};

  private:
    // The pad's text, the items of every desk and the paper, for telling
    // whether anything changed.
    std::size_t Fingerprint() const;
    // Writes the pad into its file unless the file holds its text already;
    // false when it could not be written (or may not be).
    bool SavePad();
    // Copies a damaged notes file aside before it is written over; true
    // when it may be written (it was not damaged, or its copy is made).
    bool KeepDamagedNotesAside(const std::string& notes_file);

    MainBack& m_surface;
    IProjectWindow& m_window;
    std::string m_folder;
    FolderLock m_lock;
    ProjectInfo* m_project = nullptr;
    std::string m_project_file;
    std::string m_file_name;
    bool m_prompt_on_close = false;
    std::unique_ptr<PaperInfo> m_paper;
    std::vector<std::string> m_unsaved_files;
    std::set<std::string> m_damaged_notes;
    bool m_failed_save_said = false;
    std::size_t m_project_file_fingerprint = 0;

    platform::BackgroundWriter m_background_writes;
    bool m_pad_changed = false;  // since the pad was last handed to a save
    // What the working folder's pad file held when it was last read or
    // written here: a save with nothing typed since (as switching projects
    // makes, after the save before it) does not write the same text again.
    std::string m_pad_on_disk_path;
    std::string m_pad_on_disk;
    std::chrono::steady_clock::time_point m_pad_changed_at;
    std::string m_desk_written_key;  // working folder and desk that m_desk_written is of
    DeskItems m_desk_written;        // what the shown desk's notes file holds
    DeskItems m_desk_seen;           // the shown desk at the last check
};
