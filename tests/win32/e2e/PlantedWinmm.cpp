// A winmm.dll such as a user might find planted beside the program. Once
// loaded it leaves a file beside itself (kPlantedMark), so a test can tell
// that its code ran; it answers the program's sound calls as a machine
// without a sound device would, so a program that loads it still starts.

// Without mmsystem.h, which declares the same functions as imports.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The file it leaves beside itself.
constexpr wchar_t kPlantedMark[] = L"planted-winmm-ran";

extern "C" {

__declspec(dllexport) UINT WINAPI waveOutGetNumDevs()
{
    return 0;
}

__declspec(dllexport) BOOL WINAPI PlaySoundW(LPCWSTR, HMODULE, DWORD)
{
    return FALSE;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    wchar_t path[MAX_PATH + 32] = {};
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return TRUE;
    }
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/') {
        --length;
    }
    for (const wchar_t c : kPlantedMark) {
        path[length++] = c;
    }
    const HANDLE mark =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
    return TRUE;
}

}  // extern "C"
