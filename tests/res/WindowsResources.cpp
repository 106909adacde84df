/*
 * Reads resources from a Windows executable through the system's functions and returns them as
 * copies in standard types. Module loads the file once as data and serves the resource, string,
 * language and bitmap reads. Version data takes another way: ProgramVersionInfo works from the
 * file's path, and its block is then passed to the two Query functions. The remaining functions
 * ask about the running process, not about the file.
 */
#include "tests/res/WindowsResources.h"

#include <windows.h>

#include <shlwapi.h>

namespace {

// The file whose resources are read: Fretlore.EXE beside this test when the
// build has the program, else this executable, which links the same script.
const std::wstring& ProgramFile()
{
    static const std::wstring file = [] {
        wchar_t own[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
        std::wstring path(own, length);
#ifdef FRETLORE_READ_PROGRAM
        // Keeps everything up to and including the last separator. Without one, npos + 1 is 0 and
        // the bare file name remains.
        path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"Fretlore.EXE";
#endif
        return path;
    }();
    return file;
}

// Loaded at the first call and never freed, so pointers into its resources hold until the process
// ends.
HMODULE Module()
{
    // As a data file: its resources are read, its code never runs.
    static const HMODULE module = LoadLibraryExW(ProgramFile().c_str(), nullptr,
                                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    return module;
}

// wchar_t has 16 bits on Windows, so the units are the same. The pointer is good only as long as
// text is.
const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    // The LONG_PTR carries the caller's vector through the C interface; returning TRUE keeps the
    // enumeration going.
    reinterpret_cast<std::vector<std::uint16_t>*>(found)->push_back(language);
    return TRUE;
}

}  // namespace

std::optional<ByteVector> ReadProgramResource(int type, int id)
{
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (found == nullptr)
        return std::nullopt;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(Module(), found)));
    return ByteVector(data, data + SizeofResource(Module(), found));
}

std::optional<std::u16string> LoadProgramString(int id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the text inside the resource
    // instead of copying it. That text has no final NUL, so the returned length is needed to copy
    // it.
    const int length = LoadStringW(Module(), id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0)
        return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

std::vector<std::uint16_t> ProgramResourceLanguages(int type, int id)
{
    std::vector<std::uint16_t> languages;
    EnumResourceLanguagesW(Module(), MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

std::optional<std::pair<int, int>> ProgramBitmapSize(int id)
{
    HBITMAP bitmap = LoadBitmapW(Module(), MAKEINTRESOURCEW(id));
    if (bitmap == nullptr)
        return std::nullopt;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    // LoadBitmapW created a GDI object that the caller owns; its size has been copied into info by
    // now.
    DeleteObject(bitmap);
    return std::pair{static_cast<int>(info.bmWidth), static_cast<int>(info.bmHeight)};
}

ByteVector ProgramVersionInfo()
{
    const wchar_t* path = ProgramFile().c_str();
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ByteVector info(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, info.data()))
        return {};
    return info;
}

std::optional<ByteVector> QueryVersionValue(const ByteVector& info, const std::u16string& path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), Wide(path), &value, &length))
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    return ByteVector(bytes, bytes + length);
}

std::optional<std::u16string> QueryVersionText(const ByteVector& info, const std::u16string& path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), Wide(path), &value, &length))
        return std::nullopt;
    // For a text the length counts characters, not bytes, and value points into info, hence the
    // copy.
    return std::u16string(static_cast<const char16_t*>(value), length);
}

std::u16string CommonControlsFile()
{
    // As the program loads it: from the system folder only, which the
    // manifest's redirection to the side-by-side copy still goes before.
    HMODULE controls = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Starts empty so that a failed load gives an empty path.
    wchar_t path[MAX_PATH] = L"";
    if (controls != nullptr)
        GetModuleFileNameW(controls, path, MAX_PATH);
    return reinterpret_cast<const char16_t*>(path);
}

unsigned CommonControlsMajorVersion()
{
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    // Through void*: GetProcAddress's type is no function type of its own.
    auto getVersion = controls ? reinterpret_cast<DLLGETVERSIONPROC>(
                                     reinterpret_cast<void*>(GetProcAddress(controls, "DllGetVersion")))
                               : nullptr;
    DLLVERSIONINFO version{};
    // DllGetVersion tells by the size which structure it was given, so it must be set before the
    // call.
    version.cbSize = sizeof version;
    if (getVersion == nullptr || getVersion(&version) != S_OK)
        return 0;
    return version.dwMajorVersion;
}

bool RunsPerMonitorDpiAware()
{
    // This value covers both per-monitor modes, the first and V2.
    return GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) ==
           DPI_AWARENESS_PER_MONITOR_AWARE;
}

bool RunsUnderWine()
{
    // ntdll.dll is loaded in every process, so its handle can be fetched without loading it.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

unsigned AnsiCodePage()
{
    return GetACP();
}
