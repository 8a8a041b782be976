#pragma once

#include <wx/progdlg.h>

#include <memory>

#include "projects/zip_archive.h"

// A progress dialog shown while a long packing or unpacking runs.
// It appears only for archives of 20 entries or more.
class ArchiveProgressDialog {
  public:
    ArchiveProgressDialog(wxWindow* parent, const wxString& title)
        : m_parent(parent), m_title(title) {}

    void Update(std::size_t done, std::size_t total) {
        if (total < 20) {
            return;  // quick enough to need no progress
        }
        if (!m_dialog) {
            m_dialog =
                std::make_unique<wxProgressDialog>(m_title, m_title, static_cast<int>(total),
                                                   m_parent, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        }
        m_dialog->Update(static_cast<int>(std::min(done, total)));
    }

    ArchiveProgress Callback() {
        return [this](std::size_t done, std::size_t total) { Update(done, total); };
    }

  private:
    wxWindow* m_parent;
    wxString m_title;
    std::unique_ptr<wxProgressDialog> m_dialog;
};
