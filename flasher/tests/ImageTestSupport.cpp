/*
 * Supports the image pipeline tests. MessageBoxCatcher runs Watch on its own thread for its whole
 * lifetime. Watch answers this process's dialogs with OK and keeps their static text under m_lock,
 * where Texts copies it from. S2Line builds a checked S2 text line, and S2Record builds the parsed
 * form of the same bytes. PatternBytes makes repeatable data, BlockBytes and JoinBlocks flatten
 * flash blocks for comparison, and TempFolder and WriteTextFile put files on disk.
 */
#include "ImageTestSupport.h"

#include <cstdio>

// The thread starts in the initializer list, and m_thread is declared after every member Watch
// uses, so those members are built before it runs.
MessageBoxCatcher::MessageBoxCatcher() : m_thread([this] { Watch(); }) {}

MessageBoxCatcher::~MessageBoxCatcher()
{
    // Watch tests m_stop once per sweep, so it ends after the current sweep and its 10 ms sleep.
    m_stop = true;
    m_thread.Join();
}

std::vector<std::wstring> MessageBoxCatcher::Texts()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_texts;
}

void MessageBoxCatcher::Watch()
{
    while (!m_stop)
    {
        EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* self = reinterpret_cast<MessageBoxCatcher*>(lParam);
                DWORD pid = 0;
                GetWindowThreadProcessId(hWnd, &pid);
                wchar_t cls[32] = {};
                GetClassNameW(hWnd, cls, 32);
                // A box is answered once it shows, so that its text is there.
                if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(hWnd))
                    return TRUE;
                std::lock_guard<std::mutex> guard(self->m_lock);
                // A posted OK is handled later, so the same box may still be listed in the next
                // sweeps; m_answered keeps it from being recorded and answered twice.
                for (HWND answered : self->m_answered)
                    if (answered == hWnd)
                        return TRUE;
                std::wstring text;
                EnumChildWindows(
                    hWnd,
                    [](HWND hChild, LPARAM lText) -> BOOL {
                        wchar_t childClass[32] = {};
                        GetClassNameW(hChild, childClass, 32);
                        if (_wcsicmp(childClass, L"Static") == 0)
                            *reinterpret_cast<std::wstring*>(lText) += KeptWindowText(hChild);
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&text));
                // A box whose static text is not filled yet is tried again in the next sweep.
                if (text.empty())
                    return TRUE;
                self->m_texts.push_back(text);
                self->m_answered.push_back(hWnd);
                PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        Sleep(10);
    }
}

std::string S2Line(int address, const std::vector<BYTE>& bytes)
{
    char pair[3];
    const unsigned count = static_cast<unsigned>(bytes.size() + 4);
    std::string line = "S2";
    unsigned sum = count + (address >> 16 & 0xFF) + (address >> 8 & 0xFF) + (address & 0xFF);
    snprintf(pair, sizeof pair, "%02X", count & 0xFF);
    line += pair;
    char addr[7];
    snprintf(addr, sizeof addr, "%06X", address & 0xFFFFFF);
    line += addr;
    for (BYTE b : bytes)
    {
        snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
        sum += b;
    }
    // The checksum is the one's complement of the low byte of the sum of the count, address and
    // data bytes. Example: address 0x001000 with bytes 01 02 gives count 6, sum 0x19 and the line
    // S2060010000102E6.
    snprintf(pair, sizeof pair, "%02X", ~sum & 0xFF);
    return line + pair;
}

SRecordLine S2Record(int address, const std::vector<BYTE>& bytes)
{
    SRecordLine record;
    record.type = L"S2";
    // Unlike S2Line, count here is the number of data bytes only.
    record.count = static_cast<int>(bytes.size());
    record.address = address;
    for (BYTE b : bytes)
        record.data.AppendFormat(L"%02X", b);
    return record;
}

std::vector<BYTE> PatternBytes(size_t count, unsigned seed)
{
    std::vector<BYTE> bytes(count);
    // Unsigned overflow wraps, so a given seed and count always give the same bytes; each byte is
    // bits 16 to 23 of the state after one step.
    unsigned x = seed * 2654435761u + 12345;
    for (BYTE& b : bytes)
    {
        x = x * 1103515245u + 12345;
        b = static_cast<BYTE>(x >> 16);
    }
    return bytes;
}

std::vector<BYTE> BlockBytes(const FlashBlock* block)
{
    return std::vector<BYTE>(block->data, block->data + block->length);
}

std::vector<BYTE> JoinBlocks(const CArray<FlashBlock*>& list)
{
    std::vector<BYTE> bytes;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        bytes.insert(bytes.end(), list[i]->data, list[i]->data + list[i]->length);
    return bytes;
}

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.find_last_of(L'\\'));
}

wchar_t CharOutsideAnsiCodePage()
{
    if (GetACP() == CP_UTF8)
        return 0;
    for (wchar_t c : {L'\x4E2D', L'\x0416', L'\x03A9', L'\x0101', L'\xAC00'})
    {
        const wchar_t text[2] = {c, 0};
        BOOL bLost = FALSE;
        char narrow[8];
        // With WC_NO_BEST_FIT_CHARS, a character that would only be approximated also sets bLost;
        // the first candidate that does so is returned.
        WideCharToMultiByte(GetACP(), WC_NO_BEST_FIT_CHARS, text, -1, narrow, sizeof narrow, nullptr, &bLost);
        if (bLost)
            return c;
    }
    return 0;
}

TempFolder::TempFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps concurrent test processes apart; a failed CreateDirectoryW is not
    // reported.
    m_path = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((m_path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((m_path + L"\\" + data.cFileName).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(m_path.c_str());
}

bool WriteTextFile(const std::wstring& path, const std::string& text)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    return ok;
}
