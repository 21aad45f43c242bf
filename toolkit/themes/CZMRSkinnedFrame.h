// A frame window whose borders and caption the skinned theme paints, as the
// theme sees it: the window, its state and metrics, and the controls it draws
// as the caption buttons. The ribbon's frame helper is one.
#pragma once
#include "Framework.h"

class CZMRControls;

class CZMRSkinnedFrame
{
public:
    virtual HWND GetFrameHwnd() const = 0;
    virtual BOOL IsFrameActive() const = 0;
    // The frame's style (or extended style); 0 without window.
    virtual DWORD GetFrameStyle(BOOL bExtended = FALSE) const = 0;
    // Pixels from the window's left edge to the client area.
    virtual int GetFrameBorderWidth() const = 0;
    // The frame keeps the system's caption; the theme then draws all of it.
    virtual BOOL IsStandardCaption() const = 0;
    virtual int GetCaptionHeight() const = 0;
    // Whether the frame draws its visible status bar in its own area, and
    // then the bar's height.
    virtual BOOL GetFrameStatusBarHeight(int* pnHeight = nullptr) const = 0;
    // The controls drawn as the frame's caption buttons while the frame
    // keeps its standard caption.
    virtual CZMRControls* GetCaptionButtons() const = 0;

protected:
    ~CZMRSkinnedFrame() = default;
};
