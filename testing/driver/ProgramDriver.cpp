/*
 * Launches a program as a separate process and drives its windows from outside. Start keeps the
 * process record, and every finder uses its pid to pick that program's windows. Window searches
 * run EnumWindows or EnumChildWindows with a match callback and stop at the first hit. WaitFor and
 * WaitUntil retry those searches until a limit. Window text is read and set through timed sends.
 * List views are read through memory allocated in the list's own process, because their pointers
 * are not carried across.
 */
#include "ProgramDriver.h"
#include "StartTestProcess.h"

#include <commctrl.h>

namespace {

// Passed to the callback through LPARAM; found stays null when nothing matches.
struct FindArgs {
    DWORD pid;
    std::function<bool(HWND)> match;
    HWND found;
    bool shownOnly;
};

BOOL CALLBACK FindTopLevel(HWND wnd, LPARAM lp)
{
    FindArgs* args = reinterpret_cast<FindArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // Short-circuiting means match, which may send messages, runs only on this process's windows,
    // and only on shown ones unless shownOnly is false.
    if (pid == args->pid && (!args->shownOnly || IsWindowVisible(wnd)) && args->match(wnd)) {
        args->found = wnd;
        return FALSE;
    }
    return TRUE;
}

// Searches shown windows only, unless shownOnly is false.
HWND FindTopLevelOf(DWORD pid, std::function<bool(HWND)> match, bool shownOnly = true)
{
    FindArgs args{pid, std::move(match), nullptr, shownOnly};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&args));
    return args.found;
}

std::wstring ClassOf(HWND wnd)
{
    // Longer class names are cut to 255 characters; if the call fails, the zeroed buffer yields an
    // empty string.
    wchar_t name[256] = {};
    GetClassNameW(wnd, name, 256);
    return name;
}

struct ChildArgs {
    std::function<bool(HWND)> match;
    HWND found;
};

// EnumChildWindows visits all descendants, not just direct children, so a control nested inside a
// group is still found.
BOOL CALLBACK FindChildProc(HWND wnd, LPARAM lp)
{
    ChildArgs* args = reinterpret_cast<ChildArgs*>(lp);
    if (args->match(wnd)) {
        args->found = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindDescendant(HWND parent, std::function<bool(HWND)> match)
{
    ChildArgs args{std::move(match), nullptr};
    EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&args));
    return args.found;
}

// Each attempt is stored in found, so the result is the last successful find, or null once ms
// pass.
HWND WaitFor(const std::function<HWND()>& find, DWORD ms)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = find()) != nullptr; }, ms);
    return found;
}

}  // namespace

ProgramDriver::~ProgramDriver()
{
    if (m_pi.hProcess) {
        Kill();
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
}

bool ProgramDriver::Start(const std::wstring& exe, const std::wstring& workDir)
{
    // Closing the old handles and zeroing m_pi keeps them from being closed twice, by the
    // destructor or by a later Start.
    if (m_pi.hProcess) {
        // A driver can start the program again once the earlier run has ended.
        Kill();
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
        m_pi = PROCESS_INFORMATION{};
    }
    m_bKilled = false;
    // Quoting keeps a path with spaces as one argument; cmd is passed as a writable buffer.
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    if (!StartTestProcess(exe.c_str(), &cmd[0], FALSE, 0, workDir.empty() ? nullptr : workDir.c_str(), &si, &m_pi))
        return false;
    // The result is not checked, so Start returns true even when this 10 s wait runs out.
    WaitForInputIdle(m_pi.hProcess, 10000);
    return true;
}

bool ProgramDriver::Running() const
{
    // A zero wait that times out means the handle is not yet signalled, so the process still runs;
    // before any start this is false.
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramDriver::WaitForExit(DWORD ms)
{
    // With no process there is nothing to wait for, so it counts as ended.
    return !m_pi.hProcess || WaitForSingleObject(m_pi.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD ProgramDriver::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    // A failed query also reports STILL_ACTIVE.
    if (m_pi.hProcess && !GetExitCodeProcess(m_pi.hProcess, &code))
        code = STILL_ACTIVE;
    return code;
}

void ProgramDriver::Kill()
{
    // Only a running process is terminated, so m_bKilled stays false when the program ended by
    // itself. It is given exit code 1 and up to 5 s to go away.
    if (Running()) {
        TerminateProcess(m_pi.hProcess, 1);
        WaitForSingleObject(m_pi.hProcess, 5000);
        m_bKilled = true;
    }
}

HWND ProgramDriver::FindTopWindow(const wchar_t* caption, const wchar_t* className) const
{
    return FindTopLevelOf(m_pi.dwProcessId, [&](HWND wnd) {
        // The caption must match exactly; a null className accepts any class.
        return WindowText(wnd) == caption && (!className || ClassOf(wnd) == className);
    });
}

HWND ProgramDriver::WaitForWindow(const wchar_t* caption, DWORD ms, const wchar_t* className) const
{
    return WaitFor([&] { return FindTopWindow(caption, className); }, ms);
}

HWND ProgramDriver::FindDialogWithText(const wchar_t* text) const
{
    return FindTopLevelOf(m_pi.dwProcessId, [&](HWND wnd) {
        // Only dialog-class windows qualify, and only if some descendant's text equals text
        // exactly.
        return ClassOf(wnd) == L"#32770" &&
               FindDescendant(wnd, [&](HWND child) { return WindowText(child) == text; }) != nullptr;
    });
}

HWND ProgramDriver::WaitForDialogWithText(const wchar_t* text, DWORD ms) const
{
    return WaitFor([&] { return FindDialogWithText(text); }, ms);
}

std::string ProgramDriver::DescribeWindows() const
{
    std::string out = "process " + std::to_string(m_pi.dwProcessId);
    out += Running() ? " running" : " ended with exit code " + std::to_string(ExitCode());
    out += "; its top-level windows:";
    std::vector<HWND> windows;
    // The match always returns false, so the enumeration never stops early and collects every
    // window, hidden ones included.
    FindTopLevelOf(m_pi.dwProcessId, [&](HWND wnd) {
        windows.push_back(wnd);
        return false;
    }, false);
    if (windows.empty())
        out += " none";
    for (HWND wnd : windows) {
        const std::wstring text = L"\"" + WindowText(wnd) + L"\" (" + ClassOf(wnd) +
                                  (IsWindowVisible(wnd) ? L", shown)" : L", hidden)");
        // The first call measures the UTF-8 length and the second fills it. text always holds at
        // least its quotes, so n is not zero.
        const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
        std::string utf8(n, '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0], n, nullptr, nullptr);
        out += " " + utf8;
    }
    return out;
}

bool ProgramDriver::AnswerOpenDialog(const std::wstring& path, DWORD ms) const
{
    // Both dialog styles are a "#32770" titled "Open" whose first edit
    // control takes the file name.
    HWND dlg = nullptr;
    HWND edit = nullptr;
    // Both the dialog and a visible Edit are polled, because the dialog can exist before its
    // controls do.
    bool ready = WaitUntil([&] {
        dlg = FindTopWindow(L"Open");
        edit = dlg ? FindDescendant(dlg, [](HWND w) { return ClassOf(w) == L"Edit" && IsWindowVisible(w); })
                   : nullptr;
        return edit != nullptr;
    }, ms);
    if (!ready)
        return false;
    SetWindowTextRemote(edit, path);
    PostCommand(dlg, IDOK);
    // Success means the dialog was destroyed or hidden within ms. If it stays shown, for example
    // because it rejected the name, the result is false.
    return WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, ms);
}

void ClickButton(HWND dlg, int id)
{
    // lParam carries the button's handle; GetDlgItem gives null for an unknown id.
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

void PostCommand(HWND wnd, int id)
{
    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(wnd, id)));
}

std::wstring WindowText(HWND wnd)
{
    // WM_GETTEXT is carried across processes by the system; a bounded wait
    // keeps a hung program from hanging the driver.
    wchar_t text[1024] = {};
    DWORD_PTR result = 0;
    // The 1024-character buffer includes the terminator, so longer text is truncated. On timeout
    // the zeroed buffer gives an empty string.
    SendMessageTimeoutW(wnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result);
    return text;
}

void SetWindowTextRemote(HWND wnd, const std::wstring& text)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
}

std::vector<std::vector<std::wstring>> ReadListView(HWND list)
{
    std::vector<std::vector<std::wstring>> rows;
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    // Without these memory rights the list cannot be read, and an empty result comes back.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return rows;

    // List-view messages carry pointers that the system does not marshal:
    // the item record and its text buffer live in the list's own process.
    const int kTextMax = 1024;
    // One remote block holds the LVITEMW followed by its text buffer.
    const SIZE_T size = sizeof(LVITEMW) + kTextMax * sizeof(wchar_t);
    BYTE* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        // With no header one column is read; a header with no items gives rows with no cells.
        int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
        auto countRows = [&] { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); };
        auto readRows = [&](int count) {
            rows.clear();
            for (int row = 0; row < count; ++row) {
                std::vector<std::wstring> cells;
                for (int col = 0; col < columns; ++col) {
                    LVITEMW item{};
                    item.iSubItem = col;
                    item.cchTextMax = kTextMax;
                    // This address is valid in the list's process, not in the driver.
                    item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
                    // The record is written again for each cell, so every query starts from the
                    // same fields.
                    WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
                    int len = static_cast<int>(
                        SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote)));
                    std::wstring text(kTextMax, L'\0');
                    ReadProcessMemory(process, remote + sizeof(LVITEMW), &text[0], kTextMax * sizeof(wchar_t),
                                      nullptr);
                    // LVM_GETITEMTEXTW returns the count of characters copied. A count of 5 keeps
                    // the first five; zero or an out-of-range count gives an empty cell.
                    text.resize(len > 0 && len < kTextMax ? len : 0);
                    cells.push_back(text);
                }
                rows.push_back(cells);
            }
        };
        // The program may add rows or clear the list while they are read, a
        // message at a time: a read during which the count changed goes again.
        int count = countRows();
        // Rows are read until the count before and after agree. If 3 rows grow to 5 during the
        // read, all 5 are read again.
        for (;;) {
            readRows(count);
            const int after = countRows();
            if (after == count)
                break;
            count = after;
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return rows;
}

bool WaitUntil(const std::function<bool()>& cond, DWORD ms)
{
    // Unsigned subtraction stays correct when the tick counter wraps. With ms of 0, cond runs
    // once, the limit is already reached, and cond runs once more.
    DWORD start = GetTickCount();
    for (;;) {
        if (cond())
            return true;
        if (GetTickCount() - start >= ms)
            return cond();
        Sleep(20);
    }
}
