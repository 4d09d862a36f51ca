#include "LabelSize.h"

#include "GdiOwners.h"
#include "WideText.h"

SIZE labelSize(HWND label)
{
    // An empty label keeps the height of a line, as one holding a blank.
    std::wstring text = windowText(label);
    if (text.empty())
        text = L" ";
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const WindowDc dc(label, font);
    RECT bounds{};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOCLIP);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}
