#pragma once

// The program's resources, read through Windows' functions from the built
// Fretlore.EXE (from this test executable itself when the build has no
// program: it links the same resource script). Standard
// types only, so the tests that compare them with our tables never see
// <windows.h> beside the framework's names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using ByteVector = std::vector<std::uint8_t>;

// FindResourceW, LoadResource, SizeofResource on resource `id` of type `type`.
std::optional<ByteVector> ReadProgramResource(int type, int id);
// LoadStringW.
std::optional<std::u16string> LoadProgramString(int id);
// The languages EnumResourceLanguagesW finds for resource `id` of `type`.
std::vector<std::uint16_t> ProgramResourceLanguages(int type, int id);
// LoadBitmapW: the bitmap's width and height.
std::optional<std::pair<int, int>> ProgramBitmapSize(int id);

// GetFileVersionInfoW on the program's file.
ByteVector ProgramVersionInfo();
// VerQueryValueW: the value at `path` as bytes (a text as its UTF-16 units,
// the final NUL included), or none.
std::optional<ByteVector> QueryVersionValue(const ByteVector& info, const std::u16string& path);
// VerQueryValueW on a text: its length as VerQueryValueW gives it, in characters.
std::optional<std::u16string> QueryVersionText(const ByteVector& info, const std::u16string& path);

// What the process runs with.
unsigned CommonControlsMajorVersion();
// The file comctl32.dll is loaded from.
std::u16string CommonControlsFile();
bool RunsPerMonitorDpiAware();
unsigned AnsiCodePage();
// True under Wine, whose ntdll says its version.
bool RunsUnderWine();
