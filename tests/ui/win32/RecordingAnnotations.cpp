/*
 * Stands in for the accessibility annotation service, so that a test can read back the names and
 * descriptions given to a control. Installing registers a class factory for CLSID_AccPropServices;
 * later requests in the process get one shared Recorder, which notes string annotations in
 * g_annotations and forwards calls to the real service. COM has to be initialised before
 * installing, and removal belongs before COM is uninitialised.
 */
#include "tests/ui/win32/RecordingAnnotations.h"

#include "platform/SystemLibrary.h"

#include <algorithm>
#include <vector>

namespace {

struct Annotation {
    HWND control;
    MSAAPROPID property;
    std::wstring text;
};

// Holds at most one entry per control and property, because SetHwndPropStr drops the old entry
// before adding. The object and child ids are not part of the key.
std::vector<Annotation> g_annotations;

// Does nothing when there is no such entry, so a first setting and a repeated clearing need no
// special case.
void Forget(HWND control, const MSAAPROPID& property)
{
    std::erase_if(g_annotations, [&](const Annotation& annotation) {
        return annotation.control == control && IsEqualGUID(annotation.property, property);
    });
}

// Writes down the string annotations and their clearing; every call, those
// included, goes on to the real service when there is one.
class Recorder : public IAccPropServices {
public:
    // Takes over the caller's reference to `real` without an AddRef, and the destructor gives it
    // back. Null is accepted: the recorder then works alone.
    explicit Recorder(IAccPropServices* real) : m_real(real) {}
    virtual ~Recorder()
    {
        if (m_real != nullptr) {
            m_real->Release();
        }
    }

    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAccPropServices)) {
            *object = static_cast<IAccPropServices*>(this);
            // Each interface pointer handed out carries its own reference, which the client's
            // Release balances.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++m_references; }
    ULONG WINAPI Release() override
    {
        // Kept in a local because m_references can't be read once the object has deleted itself.
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp,
                                  LPCWSTR str) override
    {
        // Setting replaces: a control named "A" and then "B" is left with one entry, "B".
        Forget(hwnd, idProp);
        // Noted before the real service is called, so the entry is there even if that call fails.
        // A null string is stored as empty text.
        g_annotations.push_back({hwnd, idProp, str != nullptr ? str : L""});
        // The real service's answer, so the backend knows what a reader hears.
        return m_real != nullptr ? m_real->SetHwndPropStr(hwnd, idObject, idChild, idProp, str) : S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD idObject, DWORD idChild, const MSAAPROPID* paProps,
                                  int cProps) override
    {
        // Only the listed properties go; others set on the same window keep their entries.
        for (int i = 0; i < cProps; ++i) {
            Forget(hwnd, paProps[i]);
        }
        return m_real != nullptr ? m_real->ClearHwndProps(hwnd, idObject, idChild, paProps, cProps) : S_OK;
    }

    // The rest are passed on as they are.
    HRESULT WINAPI SetPropValue(const BYTE* id, DWORD length, MSAAPROPID prop, VARIANT var) override
    {
        // With no real service these forwarded calls answer E_NOTIMPL, whereas the two recorded
        // ones above answer S_OK.
        return m_real != nullptr ? m_real->SetPropValue(id, length, prop, var) : E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE* id, DWORD length, const MSAAPROPID* props, int count,
                                 IAccPropServer* server, AnnoScope scope) override
    {
        return m_real != nullptr ? m_real->SetPropServer(id, length, props, count, server, scope) : E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE* id, DWORD length, const MSAAPROPID* props, int count) override
    {
        return m_real != nullptr ? m_real->ClearProps(id, length, props, count) : E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID prop, VARIANT var) override
    {
        // A string given through this VARIANT form is not noted; RecordedAnnotation sees just what
        // came through SetHwndPropStr.
        return m_real != nullptr ? m_real->SetHwndProp(hwnd, object, child, prop, var) : E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND hwnd, DWORD object, DWORD child, const MSAAPROPID* props, int count,
                                     IAccPropServer* server, AnnoScope scope) override
    {
        return m_real != nullptr ? m_real->SetHwndPropServer(hwnd, object, child, props, count, server, scope)
                                 : E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND hwnd, DWORD object, DWORD child, BYTE** id,
                                             DWORD* length) override
    {
        return m_real != nullptr ? m_real->ComposeHwndIdentityString(hwnd, object, child, id, length)
                                 : E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE* id, DWORD length, HWND* hwnd, DWORD* object,
                                               DWORD* child) override
    {
        return m_real != nullptr ? m_real->DecomposeHwndIdentityString(id, length, hwnd, object, child)
                                 : E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU menu, DWORD child, MSAAPROPID prop, VARIANT var) override
    {
        return m_real != nullptr ? m_real->SetHmenuProp(menu, child, prop, var) : E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuPropStr(HMENU menu, DWORD child, MSAAPROPID prop, LPCWSTR str) override
    {
        return m_real != nullptr ? m_real->SetHmenuPropStr(menu, child, prop, str) : E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuPropServer(HMENU menu, DWORD child, const MSAAPROPID* props, int count,
                                      IAccPropServer* server, AnnoScope scope) override
    {
        return m_real != nullptr ? m_real->SetHmenuPropServer(menu, child, props, count, server, scope)
                                 : E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU menu, DWORD child, const MSAAPROPID* props, int count) override
    {
        return m_real != nullptr ? m_real->ClearHmenuProps(menu, child, props, count) : E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU menu, DWORD child, BYTE** id, DWORD* length) override
    {
        return m_real != nullptr ? m_real->ComposeHmenuIdentityString(menu, child, id, length) : E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE* id, DWORD length, HMENU* menu,
                                                DWORD* child) override
    {
        return m_real != nullptr ? m_real->DecomposeHmenuIdentityString(id, length, menu, child) : E_NOTIMPL;
    }

private:
    IAccPropServices* m_real;
    // The first reference is the one g_recorder holds. With one client the count is 2; removal
    // takes it to 1, and the client's own Release takes it to 0 and deletes the recorder.
    ULONG m_references = 1;
};

// Null until InstallRecordingAnnotations makes the recorder or, with g_realServiceWhenAsked set,
// until the factory's first request does.
Recorder* g_recorder = nullptr;
bool g_realServiceWhenAsked = false;

// The real service, straight from the accessibility layer's DLL: through COM
// the recorder, once registered, would be given instead.
IAccPropServices* RealServiceFromDll()
{
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    const auto get = SystemFunction<GetClassObject>(LoadSystemLibrary(L"oleacc.dll"), "DllGetClassObject");
    IClassFactory* factory = nullptr;
    if (get == nullptr ||
        FAILED(get(CLSID_AccPropServices, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
        // The caller still makes a Recorder from a null result.
        return nullptr;
    }
    void* real = nullptr;
    if (FAILED(factory->CreateInstance(nullptr, IID_IAccPropServices, &real))) {
        real = nullptr;
    }
    // The created service holds its own reference, so the factory can go whether or not creation
    // succeeded.
    factory->Release();
    return static_cast<IAccPropServices*>(real);
}

// Hands out the one recorder to whoever asks for the service.
class Factory : public IClassFactory {
public:
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the program: no counting.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        // Made on the first request and shared by later ones. A request for aggregation is left
        // out, so one that is about to be refused doesn't load oleacc.dll.
        if (outer == nullptr && g_recorder == nullptr && g_realServiceWhenAsked) {
            g_recorder = new Recorder(RealServiceFromDll());
        }
        // E_UNEXPECTED means that there is no recorder and that making one on demand is not
        // switched on.
        if (outer != nullptr || g_recorder == nullptr) {
            *object = nullptr;
            return outer != nullptr ? CLASS_E_NOAGGREGATION : E_UNEXPECTED;
        }
        // Adds the client's reference beside the one g_recorder keeps; an interface the recorder
        // lacks gives E_NOINTERFACE.
        return g_recorder->QueryInterface(iid, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;
DWORD g_registration = 0;

}  // namespace

bool InstallRecordingAnnotations(bool realServiceWhenAsked)
{
    g_realServiceWhenAsked = realServiceWhenAsked;
    // When the real service is to wait, no recorder is made here, so installing does not itself
    // load oleacc.dll.
    if (!realServiceWhenAsked) {
        // The real service first: once the recorder is registered, asking for
        // the service would give the recorder.
        void* real = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IAccPropServices, &real))) {
            real = nullptr;
        }
        g_recorder = new Recorder(static_cast<IAccPropServices*>(real));
    }
    // Multiple use keeps the factory registered after its first request; a single-use registration
    // would serve just one. On failure the function returns false, and a recorder already made
    // stays until RemoveRecordingAnnotations.
    return SUCCEEDED(::CoRegisterClassObject(CLSID_AccPropServices, &g_factory, CLSCTX_INPROC_SERVER,
                                             REGCLS_MULTIPLEUSE, &g_registration));
}

void RemoveRecordingAnnotations()
{
    // Revoked before the recorder is released, so that no new request finds the factory while
    // g_recorder goes away. Zero marks it as not registered, which lets a second call pass through
    // harmlessly.
    if (g_registration != 0) {
        ::CoRevokeClassObject(g_registration);
        g_registration = 0;
    }
    if (g_recorder != nullptr) {
        g_recorder->Release();
        g_recorder = nullptr;
    }
    g_annotations.clear();
}

// No value means never set or since cleared; an empty string means that empty or null text was
// set. The text is returned as a copy, so it outlasts later changes to the list.
std::optional<std::wstring> RecordedAnnotation(HWND control, const MSAAPROPID& property)
{
    const auto found =
        std::find_if(g_annotations.begin(), g_annotations.end(), [&](const Annotation& annotation) {
            return annotation.control == control && IsEqualGUID(annotation.property, property);
        });
    if (found == g_annotations.end()) {
        return std::nullopt;
    }
    return found->text;
}
