#pragma once

#include "Control.h"
#include "GdiOwners.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

// Ends the process if it still runs, and closes the handle.
void endProcess(HANDLE process);

// The real program, started as a process of its own and driven from outside
// through its window's messages, as a user's clicks and typing reach it.
// Every step throws when the program does not do it, with what the program
// shows instead; whatever happens, the program does not outlive the object.
class RunningProgram
{
public:
    // Starts the program and waits until its window is shown.
    explicit RunningProgram(const std::filesystem::path &program);
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    std::string caption() const;
    // The text a control shows, in UTF-8.
    std::string shown(Control control) const;
    bool isEnabled(Control button) const;
    void type(Control edit, std::string_view utf8) const;
    // A click as the button reports it to its window.
    void click(Control button) const;
    // Waits for the program to end and gives its exit code.
    DWORD exitCode() const;

private:
    void start(const std::filesystem::path &program);
    void waitForWindow();
    bool hasEnded() const;
    std::string whyNotAnswered() const;
    static std::string closeErrorBox(HWND box);
    HWND controlWindow(Control control) const;

    // The program runs in a job that ends it when the job's last handle
    // closes: should the test itself be killed, the program goes with it.
    HandleOwner<HANDLE, CloseHandle> m_job;
    // Ended when let go of, also when the start fails half-way.
    HandleOwner<HANDLE, endProcess> m_process;
    DWORD m_processId = 0;
    HWND m_window = nullptr;
};
