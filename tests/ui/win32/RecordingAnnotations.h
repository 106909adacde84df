#pragma once

// What the backend gives the system's annotation service (IAccPropServices),
// written down on the way. Wine's service is a stub that takes nothing, so a
// screen reader's view of the annotations cannot be read back there; the
// recorder sees them at the service's door instead, and passes every call on
// to the real service, so on Windows the annotations still reach a reader.

// The platform's headers come last: see Win32Headers.h.
#include "framework/win32/Win32Headers.h"

#include <oleacc.h>

#include <optional>
#include <string>

// Makes the recorder the annotation service of this process's COM apartment
// (COM must be started on this thread). Call it before the backend is made:
// the backend asks for the service once, when it is made. False when COM
// would not take it. With `realServiceWhenAsked` the real service (and the
// accessibility layer's DLL with it) is loaded only when the backend first
// asks for the service, not now.
bool InstallRecordingAnnotations(bool realServiceWhenAsked = false);
void RemoveRecordingAnnotations();

// The text that `control` is annotated with for `property`, or nothing when
// it has none or it was cleared since.
std::optional<std::wstring> RecordedAnnotation(HWND control, const MSAAPROPID& property);
