// The test watchdog: a thread that looks once a second at how long the
// program has been in its present step: a test, or the time outside them.
#include "CTestWatchdog.h"

#include <windows.h>
#include <tlhelp32.h>
#include <dbghelp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
const DWORD kDefaultLimitSeconds = 150; // above any test, and any step between them
const DWORD kDefaultStartLimitSeconds = 30;
const int kMaxFrames = 48;
// The event (a handle number) the process that started this one waits for.
const wchar_t kReadyVariable[] = L"TEST_WATCHDOG_READY";

// Where the program stands. Plain storage, no objects with destructors: the
// watchdog reads it until the process ends, after the program's own static
// objects are gone.
enum class Step
{
    BeforeMain,    // the program's start: its static objects, the C library
    StartingTests, // starting the tests' process on its desktop, until it watches itself
    TestsWatched,  // the tests' process watches itself; this one waits without limit
    BeforeTests,   // main began watching the tests, none has started yet
    InTest,        // g_szTest runs
    BetweenTests,  // g_szTest ended, the next has not started
    AfterTests     // the last test (or the tests' process) has ended: the program is on its way out
};
CRITICAL_SECTION g_lock;
// Reset while the tests' process is started and put in its job.
HANDLE g_startDone = nullptr;
bool g_watching = false; // set once, before the watching thread starts
Step g_step = Step::BeforeMain;
char g_szTest[512] = "";   // the test running, or the one that ended last
ULONGLONG g_stepSince = 0; // when the step began

void EnterStep(Step step, const ::testing::TestInfo* pInfo)
{
    ::EnterCriticalSection(&g_lock);
    g_step = step;
    if (pInfo)
        std::snprintf(g_szTest, sizeof(g_szTest), "%s.%s", pInfo->test_suite_name(), pInfo->name());
    g_stepSince = ::GetTickCount64();
    ::LeaveCriticalSection(&g_lock);
}

// The return addresses of a suspended thread, from its context and the
// unwind tables; nothing here allocates, since the thread may hold the heap.
int WalkStack(CONTEXT context, DWORD64* pFrames)
{
    int count = 0;
    while (count < kMaxFrames && context.Rip != 0)
    {
        pFrames[count++] = context.Rip;
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (!pFunction)
        {
            // A leaf function: the return address is on top of the stack.
            if (context.Rsp == 0 || ::IsBadReadPtr(reinterpret_cast<void*>(context.Rsp), 8))
                break;
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* pHandlerData = nullptr;
        DWORD64 establisherFrame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, pFunction, &context, &pHandlerData,
                           &establisherFrame, nullptr);
    }
    return count;
}

// The function and line at an address in hModule (its file pszModule), when
// the debug information of that module can be read; bound at run time, so no
// test program links dbghelp. Only the modules on the stacks are read, each
// once: reading every module of the process, the host's libraries with them,
// takes seconds, many on a busy machine.
std::string SymbolAt(DWORD64 address, HMODULE hModule, const char* pszModule)
{
    using SymInitializeFn = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
    using SymGetModuleBase64Fn = DWORD64(WINAPI*)(HANDLE, DWORD64);
    using SymLoadModuleExFn = DWORD64(WINAPI*)(HANDLE, HANDLE, PCSTR, PCSTR, DWORD64, DWORD, PVOID, DWORD);
    using SymFromAddrFn = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD64, PSYMBOL_INFO);
    using SymGetLineFromAddr64Fn = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD, PIMAGEHLP_LINE64);
    static HMODULE hDbgHelp = ::LoadLibraryW(L"dbghelp.dll");
    if (!hDbgHelp)
        return std::string();
    static const bool initialised = [] {
        auto pfnInit = reinterpret_cast<SymInitializeFn>(::GetProcAddress(hDbgHelp, "SymInitialize"));
        return pfnInit && pfnInit(::GetCurrentProcess(), nullptr, FALSE);
    }();
    auto pfnModuleBase = reinterpret_cast<SymGetModuleBase64Fn>(::GetProcAddress(hDbgHelp, "SymGetModuleBase64"));
    auto pfnLoad = reinterpret_cast<SymLoadModuleExFn>(::GetProcAddress(hDbgHelp, "SymLoadModuleEx"));
    auto pfnFromAddr = reinterpret_cast<SymFromAddrFn>(::GetProcAddress(hDbgHelp, "SymFromAddr"));
    auto pfnLine = reinterpret_cast<SymGetLineFromAddr64Fn>(::GetProcAddress(hDbgHelp, "SymGetLineFromAddr64"));
    if (!initialised || !pfnModuleBase || !pfnLoad || !pfnFromAddr)
        return std::string();
    const DWORD64 base = reinterpret_cast<DWORD64>(hModule);
    // Modules that could not be read are not tried again for each frame.
    static DWORD64 unreadable[64];
    static int unreadableCount = 0;
    for (int i = 0; i < unreadableCount; i++)
        if (unreadable[i] == base)
            return std::string();
    if (pfnModuleBase(::GetCurrentProcess(), address) == 0 &&
        pfnLoad(::GetCurrentProcess(), nullptr, pszModule, nullptr, base, 0, nullptr, 0) == 0)
    {
        if (unreadableCount < 64)
            unreadable[unreadableCount++] = base;
        return std::string();
    }
    struct
    {
        SYMBOL_INFO info;
        char name[512];
    } symbol = {};
    symbol.info.SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol.info.MaxNameLen = sizeof(symbol.name);
    DWORD64 displacement = 0;
    if (!pfnFromAddr(::GetCurrentProcess(), address, &displacement, &symbol.info))
        return std::string();
    std::string text = std::string(" ") + symbol.info.Name;
    IMAGEHLP_LINE64 line = {};
    line.SizeOfStruct = sizeof(line);
    DWORD lineDisplacement = 0;
    // A return address points after its call: look up the call's own line.
    if (pfnLine && pfnLine(::GetCurrentProcess(), address - 1, &lineDisplacement, &line) && line.FileName)
        text += std::string(" ") + line.FileName + ":" + std::to_string(line.LineNumber);
    return text;
}

// The host library (Wine's own code, the C library) that holds an address
// outside every Windows module, from the process's map as the host keeps it:
// "name+0xoffset", or empty.
std::string HostLibraryAt(DWORD64 address)
{
    HANDLE hMaps = ::CreateFileA("Z:\\proc\\self\\maps", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
    if (hMaps == INVALID_HANDLE_VALUE)
        return std::string();
    std::string maps;
    char buffer[4096];
    DWORD dwRead = 0;
    while (::ReadFile(hMaps, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        maps.append(buffer, dwRead);
    ::CloseHandle(hMaps);
    // Lines of "start-end perms offset dev inode path".
    for (size_t at = 0; at < maps.size();)
    {
        const size_t end = maps.find('\n', at);
        const std::string line = maps.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? maps.size() : end + 1;
        unsigned long long from = 0, to = 0, offset = 0;
        int nPath = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %*s %llx %*s %*s %n", &from, &to, &offset, &nPath) < 3 ||
            address < from || address >= to || nPath <= 0 || nPath >= static_cast<int>(line.size()))
            continue;
        const std::string path = line.substr(nPath);
        const size_t slash = path.find_last_of('/');
        char szOffset[32];
        std::snprintf(szOffset, sizeof(szOffset), "+0x%llx", address - from + offset);
        return (slash == std::string::npos ? path : path.substr(slash + 1)) + szOffset;
    }
    return std::string();
}

// The address and "module+0xoffset", and the function and line when they can
// be read here (the system's exports can; our programs' lines come from
// x86_64-w64-mingw32-addr2line -f -C -i -e bin/<program> <address>).
std::string DescribeAddress(DWORD64 address)
{
    HMODULE hModule = nullptr;
    char szModule[MAX_PATH] = "?";
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCSTR>(address), &hModule))
    {
        const std::string host = HostLibraryAt(address);
        char szAddress[32];
        std::snprintf(szAddress, sizeof(szAddress), "0x%llx ", static_cast<unsigned long long>(address));
        return szAddress + (host.empty() ? std::string("?") : host);
    }
    ::GetModuleFileNameA(hModule, szModule, MAX_PATH);
    const char* pszName = std::strrchr(szModule, '\\');
    char szLine[MAX_PATH + 64];
    std::snprintf(szLine, sizeof(szLine), "0x%llx %s+0x%llx", static_cast<unsigned long long>(address),
                  pszName ? pszName + 1 : szModule,
                  static_cast<unsigned long long>(address - reinterpret_cast<DWORD64>(hModule)));
    return szLine + SymbolAt(address, hModule, szModule);
}

// The code of the program's own module, where its return addresses lie.
bool InProgramCode(DWORD64 address)
{
    const BYTE* pBase = reinterpret_cast<const BYTE*>(::GetModuleHandleW(nullptr));
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_SECTION_HEADER* pSection = IMAGE_FIRST_SECTION(pNt);
    for (WORD i = 0; i < pNt->FileHeader.NumberOfSections; i++, pSection++)
    {
        const DWORD64 start = reinterpret_cast<DWORD64>(pBase) + pSection->VirtualAddress;
        if ((pSection->Characteristics & IMAGE_SCN_MEM_EXECUTE) && address >= start &&
            address < start + pSection->Misc.VirtualSize)
            return true;
    }
    return false;
}

// A thread stopped inside the host's code (a call into Wine that never came
// back) cannot be unwound into the program: the words on its stack that point
// into the program's code, from the oldest frame on. The live calls come
// first; what earlier calls left deeper down may follow them.
int ScanStack(HANDLE hThread, DWORD64* pFrames)
{
    struct BasicInformation
    {
        LONG ExitStatus;
        PVOID TebBaseAddress;
        PVOID ClientId[2];
        ULONG_PTR AffinityMask;
        LONG Priority;
        LONG BasePriority;
    } info = {};
    using QueryFn = LONG(NTAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    auto pfnQuery = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    if (!pfnQuery || pfnQuery(hThread, 0 /* basic information */, &info, sizeof(info), nullptr) != 0 ||
        !info.TebBaseAddress)
        return 0;
    const NT_TIB* pTib = static_cast<const NT_TIB*>(info.TebBaseAddress);
    const DWORD64* pTop = static_cast<const DWORD64*>(pTib->StackBase);
    const DWORD64* pLimit = static_cast<const DWORD64*>(pTib->StackLimit);
    int count = 0;
    for (const DWORD64* p = pTop - 1; p >= pLimit && count < kMaxFrames; p--)
    {
        DWORD64 word = 0;
        if (::ReadProcessMemory(::GetCurrentProcess(), p, &word, sizeof(word), nullptr) && InProgramCode(word))
            pFrames[count++] = word;
    }
    return count;
}

DWORD LimitSeconds()
{
    const char* pszLimit = std::getenv("TEST_WATCHDOG_SECONDS");
    return pszLimit ? static_cast<DWORD>(std::strtoul(pszLimit, nullptr, 10)) : kDefaultLimitSeconds;
}

// How long, after the limit, the watchdog waits for a start in progress to
// put the tests' process in its job.
DWORD StartLimitSeconds()
{
    const char* pszLimit = std::getenv("TEST_WATCHDOG_START_SECONDS");
    return pszLimit ? static_cast<DWORD>(std::strtoul(pszLimit, nullptr, 10)) : kDefaultStartLimitSeconds;
}

DWORD WINAPI Watch(void* pLimit)
{
    const ULONGLONG limitMs = static_cast<ULONGLONG>(reinterpret_cast<ULONG_PTR>(pLimit)) * 1000;
    for (;;)
    {
        ::Sleep(1000);
        // Nothing is allocated while all is well: the process may end at any
        // moment, and a thread ended inside the heap would keep its lock.
        ::EnterCriticalSection(&g_lock);
        const ULONGLONG elapsed = ::GetTickCount64() - g_stepSince;
        if (elapsed < limitMs)
        {
            ::LeaveCriticalSection(&g_lock);
            continue;
        }
        const Step step = g_step;
        char szTest[sizeof(g_szTest)];
        std::memcpy(szTest, g_szTest, sizeof(szTest));
        ::LeaveCriticalSection(&g_lock);
        if (step == Step::TestsWatched)
            continue;
        const unsigned long long seconds = elapsed / 1000;
        switch (step)
        {
        case Step::BeforeMain:
            std::fprintf(stderr, "test watchdog: the program has not reached its main after %llu s", seconds);
            break;
        case Step::StartingTests:
            // The tests' process, hung before it could watch itself, cannot
            // be looked into from here; ending this one ends it (the job).
            std::fprintf(stderr, "test watchdog: the tests have not started on their desktop after %llu s; "
                                 "ending them\n", seconds);
            std::fflush(stderr);
            // Ended before it is in the job, it would outlive this one; a
            // start that never returns must not keep the run going either.
            if (::WaitForSingleObject(g_startDone, StartLimitSeconds() * 1000) != WAIT_OBJECT_0)
            {
                std::fprintf(stderr, "test watchdog: starting the tests has not returned after %lu s more; "
                                     "ending anyway\n", StartLimitSeconds());
                std::fflush(stderr);
            }
            ::TerminateProcess(::GetCurrentProcess(), 3);
            break;
        case Step::TestsWatched:
            break;
        case Step::BeforeTests:
            std::fprintf(stderr, "test watchdog: the first test has not started after %llu s", seconds);
            break;
        case Step::InTest:
            std::fprintf(stderr, "test watchdog: %s has run for %llu s", szTest, seconds);
            break;
        case Step::BetweenTests:
            std::fprintf(stderr, "test watchdog: no test has started in the %llu s since %s ended", seconds, szTest);
            break;
        case Step::AfterTests:
            std::fprintf(stderr, "test watchdog: the program has not ended %llu s after its last test", seconds);
            break;
        }
        std::fprintf(stderr, "; the threads' stacks follow\n");
        std::fflush(stderr);
        CTestWatchdog::PrintThreadStacks();
        std::fprintf(stderr, "test watchdog: ending the tests\n");
        std::fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }
}
} // namespace

void CTestWatchdog::Start()
{
    const DWORD limit = LimitSeconds();
    if (limit != 0)
    {
        ::InitializeCriticalSection(&g_lock);
        g_startDone = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
        EnterStep(Step::BeforeMain, nullptr);
        HANDLE hThread = ::CreateThread(nullptr, 0, Watch, reinterpret_cast<void*>(static_cast<ULONG_PTR>(limit)),
                                        0, nullptr);
        if (hThread)
        {
            g_watching = true;
            ::CloseHandle(hThread);
        }
    }
    wchar_t szReady[32] = L"";
    const DWORD cchReady = ::GetEnvironmentVariableW(kReadyVariable, szReady, 32);
    if (cchReady > 0 && cchReady < 32)
    {
        // Not passed on to the processes this one starts.
        ::SetEnvironmentVariableW(kReadyVariable, nullptr);
        HANDLE hReady = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(std::wcstoull(szReady, nullptr, 10)));
        ::SetEvent(hReady);
        ::CloseHandle(hReady);
    }
}

void CTestWatchdog::Install()
{
    if (!g_watching)
        return;
    EnterStep(Step::BeforeTests, nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTestWatchdog);
}

HANDLE CTestWatchdog::ExpectTestProcess()
{
    if (!g_watching)
        return nullptr;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE hReady = ::CreateEventW(&inherit, TRUE, FALSE, nullptr);
    if (!hReady)
        return nullptr;
    wchar_t szReady[32];
    std::swprintf(szReady, 32, L"%llu", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hReady)));
    ::SetEnvironmentVariableW(kReadyVariable, szReady);
    EnterStep(Step::StartingTests, nullptr);
    return hReady;
}

void CTestWatchdog::StartingTestProcess()
{
    if (g_watching)
        ::ResetEvent(g_startDone);
}

void CTestWatchdog::TestProcessInJob()
{
    if (g_watching)
        ::SetEvent(g_startDone);
}

void CTestWatchdog::TestProcessWatched()
{
    if (g_watching)
        EnterStep(Step::TestsWatched, nullptr);
}

void CTestWatchdog::TestProcessEnded()
{
    if (g_watching)
        EnterStep(Step::AfterTests, nullptr);
}

void CTestWatchdog::OnTestStart(const ::testing::TestInfo& info)
{
    EnterStep(Step::InTest, &info);
}

void CTestWatchdog::OnTestEnd(const ::testing::TestInfo& info)
{
    EnterStep(Step::BetweenTests, &info);
}

void CTestWatchdog::OnTestProgramEnd(const ::testing::UnitTest&)
{
    EnterStep(Step::AfterTests, nullptr);
}

void CTestWatchdog::PrintThreadStacks()
{
    std::vector<DWORD> threads;
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (hSnapshot != INVALID_HANDLE_VALUE)
    {
        THREADENTRY32 entry = {};
        entry.dwSize = sizeof(entry);
        for (BOOL more = ::Thread32First(hSnapshot, &entry); more; more = ::Thread32Next(hSnapshot, &entry))
        {
            if (entry.th32OwnerProcessID == ::GetCurrentProcessId() && entry.th32ThreadID != ::GetCurrentThreadId())
                threads.push_back(entry.th32ThreadID);
        }
        ::CloseHandle(hSnapshot);
    }
    for (DWORD threadId : threads)
    {
        HANDLE hThread = ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE,
                                      threadId);
        if (!hThread)
            continue;
        DWORD64 frames[kMaxFrames];
        DWORD64 found[kMaxFrames];
        int count = 0, nFound = 0;
        if (::SuspendThread(hThread) != static_cast<DWORD>(-1))
        {
            CONTEXT context = {};
            context.ContextFlags = CONTEXT_FULL;
            if (::GetThreadContext(hThread, &context))
            {
                count = WalkStack(context, frames);
                HMODULE hModule = nullptr;
                if (!::GetModuleHandleExA(
                        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                        reinterpret_cast<LPCSTR>(context.Rip), &hModule))
                    nFound = ScanStack(hThread, found);
            }
            ::ResumeThread(hThread);
        }
        ::CloseHandle(hThread);
        std::fprintf(stderr, "thread %lu:\n", threadId);
        for (int i = 0; i < count; i++)
            std::fprintf(stderr, "  #%d %s\n", i, DescribeAddress(frames[i]).c_str());
        if (nFound > 0)
            std::fprintf(stderr, "  stopped in the host's code; the program's return addresses on its stack, "
                                 "the oldest first (calls that have returned may have left the last ones):\n");
        for (int i = 0; i < nFound; i++)
            std::fprintf(stderr, "  ~ %s\n", DescribeAddress(found[i]).c_str());
        std::fflush(stderr);
    }
}
