// CreateProcessW for the processes the tests start themselves (the tests on
// their own desktop, the programs an end-to-end test drives, a test's probe of
// its own program). Under load Wine now and then loses a new process before
// it has run any of its code: the call fails with ERROR_INTERNAL_ERROR. Such
// a start is made again, a few times; any other failure is the caller's.
#pragma once

#include <windows.h>

#include <cstdio>

inline BOOL StartTestProcess(LPCWSTR lpszApplication, LPWSTR lpszCommandLine, BOOL bInheritHandles, DWORD dwFlags,
                             LPCWSTR lpszFolder, STARTUPINFOW* pStartup, PROCESS_INFORMATION* pInformation)
{
    for (int nTry = 1;; nTry++)
    {
        if (::CreateProcessW(lpszApplication, lpszCommandLine, nullptr, nullptr, bInheritHandles, dwFlags, nullptr,
                             lpszFolder, pStartup, pInformation))
            return TRUE;
        const DWORD dwError = ::GetLastError();
        if (dwError != ERROR_INTERNAL_ERROR || nTry == 3)
            return FALSE;
        std::fprintf(stderr, "test process: the system lost the new process %ls before it ran; starting it again\n",
                     lpszApplication ? lpszApplication : lpszCommandLine);
        std::fflush(stderr);
    }
}
