/*
 * Collects the edits from the layout table with their captions and passes each name, together with
 * the edit's window, to an annotation. The annotation is a parameter, so the walk over the edits
 * does not depend on COM.
 */
#include "AccessibleNames.h"

#include "StoredLayout.h"
#include "WideText.h"

#include <initguid.h>
#include <oleacc.h>

std::vector<EditName> editNames()
{
    std::vector<EditName> names;
    for (const StoredControl &stored : ControlTable) {
        if (stored.kind == ControlKind::Edit)
            names.push_back({stored.control, widen(fieldCaption(stored.control))});
    }
    return names;
}

NameAnnotation systemNameAnnotation()
{
    return [](HWND window, const std::wstring &name) {
        IAccPropServices *services = nullptr;
        HRESULT result = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IAccPropServices,
                                          reinterpret_cast<void **>(&services));
        // On failure no object was handed out, so there is nothing to release.
        if (FAILED(result))
            return result;
        result = services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          PROPID_ACC_NAME, name.c_str());
        services->Release();
        return result;
    };
}

void nameEditsForScreenReaders(const std::function<HWND(Control)> &windowOf,
                               const NameAnnotation &annotate)
{
    // The result of each annotation is ignored, so one edit that cannot be named does not keep the
    // others from their names.
    for (const EditName &edit : editNames())
        annotate(windowOf(edit.edit), edit.name);
}
