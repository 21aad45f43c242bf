// The flasher's main window made by the platform alone, for the start-up
// benchmark: the same dialog template, shown by DialogBoxParam without the
// framework or the toolkit, looking for the bridge as the flasher does at
// start and showing the same first rows in its log list. What it costs to
// start is the floor that no change to our own code can go below.
#include "HidLink.h"
#include "resource.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

namespace
{

void AddRow(HWND hList, const wchar_t* pszText)
{
    const int nRow = (int)SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nRow;
    item.pszText = const_cast<wchar_t*>(L"12:00:00");
    SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(pszText);
    SendMessageW(hList, LVM_SETITEMTEXTW, nRow, reinterpret_cast<LPARAM>(&item));
    for (int i = 0; i < 2; ++i)
        SendMessageW(hList, LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE_USEHEADER);
    SendMessageW(hList, WM_VSCROLL, SB_BOTTOM, 0);
}

INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
    {
        HICON hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
        SendMessageW(hDlg, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
        SendMessageW(hDlg, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
        HWND hList = GetDlgItem(hDlg, IDC_LIST_LOG);
        const wchar_t* columns[] = {L"Time", L"Message"};
        for (int i = 0; i < 2; ++i)
        {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            column.cx = -1;
            column.pszText = const_cast<wchar_t*>(columns[i]);
            SendMessageW(hList, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        SendDlgItemMessageW(hDlg, IDC_PROGRESS_UPDATE, PBM_SETBARCOLOR, 0, RGB(0x32, 0xCD, 0x32));
        // The search for the bridge at start: the HID and SetupAPI libraries
        // load with the program, and the present interfaces are looked through.
        GUID hidClass;
        HidD_GetHidGuid(&hidClass);
        HDEVINFO hDevInfo = INVALID_HANDLE_VALUE;
        PSP_DEVICE_INTERFACE_DETAIL_DATA_W pDetail = nullptr;
        DWORD dwRequiredSize = 0;
        HANDLE hSync = INVALID_HANDLE_VALUE;
        if (HidLink::FindInterface(hidClass, 0x0084, 0x0041, hDevInfo, pDetail, dwRequiredSize, hSync))
            CloseHandle(hSync);
        free(pDetail);
        // The rows a start without the bridge shows.
        AddRow(hList, L"Welcome to use Pyrolet!");
        AddRow(hList, L"Can not find the HID Device!");
        AddRow(hList, L"Check the connection, and click Connect button");
        CheckDlgButton(hDlg, IDC_CHECK_ARM, BST_CHECKED);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    {
        EndDialog(hDlg, 0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_PYROLET_D_DIALOG), nullptr, DialogProc, 0);
    return 0;
}
