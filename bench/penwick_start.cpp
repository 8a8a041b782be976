#include "penwick_start.h"

#include "app/start_up.h"
#include "gui_events.h"
#include "mainwin/main_window.h"
#include "platform/font_aliases.h"
#include "store/app_store.h"

PenwickStart::PenwickStart() = default;
PenwickStart::~PenwickStart() = default;

void PenwickStart::Open() {
    // The program loads them once, before its first window; in
    // penwick_start_child this waits for the loading started before the
    // toolkit, as in the program.
    static const bool aliases_loaded = platform::LoadFontAliases();
    (void)aliases_loaded;
    m_start_up = std::make_unique<StartUp>(std::vector<std::string>{});
    m_start_up->PrepareStore();
    m_window = m_start_up->ShowMainWindow();
    DrainEvents();
}

void PenwickStart::Close() {
    m_window->Close(true);
    DrainEvents();
    m_start_up->SaveAfterLoop();
    m_start_up.reset();
    delete g_store;
    g_store = nullptr;
}
