#pragma once

// The numbers of the program's resources and of its dialogs' controls.

// Dialogs.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_FRETLORE_DIALOG = 102;
inline constexpr int IDD_CHORD_DIAGRAM = 140;

// Strings.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_CHORDDIAGRAM = 141;  // in a block of its own, apart from 101's

// Icon group and bitmap.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_BANNER = 131;

// The system command of the About item in the main dialog's system menu.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
// The system command of the diagram window's item, before the About item.
inline constexpr unsigned IDM_CHORDDIAGRAM = 0x0030;
// The command of the main dialog's shortcut to the diagram window.
inline constexpr int ID_CHORD_DIAGRAM = 0x8001;

// Controls of the main dialog.
inline constexpr int IDC_LIST_B = 1002;
inline constexpr int IDC_LIST_A = 1003;
inline constexpr int IDC_LIST_C = 1004;
inline constexpr int IDC_LIST_D = 1005;
inline constexpr int IDC_LIST_E = 1006;
inline constexpr int IDC_LIST_F = 1007;
inline constexpr int IDC_LIST_G = 1008;
inline constexpr int IDC_TAB_A = 1009;
inline constexpr int IDC_TAB_B = 1010;
inline constexpr int IDC_TAB_C = 1011;
inline constexpr int IDC_TAB_D = 1012;
inline constexpr int IDC_TAB_E = 1013;
inline constexpr int IDC_TAB_F = 1014;
inline constexpr int IDC_TAB_G = 1015;
inline constexpr int IDC_ABOUT = 1016;
inline constexpr int IDC_VERSION = 1019;
inline constexpr int IDC_AUTHOR = 1020;

// Controls of the diagram window.
inline constexpr int IDC_DIAGRAM = 1030;
inline constexpr int IDC_DIAGRAM_NAME = 1031;
inline constexpr int IDC_DIAGRAM_NOTES = 1032;
inline constexpr int IDC_DIAGRAM_TONES = 1033;
inline constexpr int IDC_LEFT_HANDED = 1034;
inline constexpr int IDC_PLAY = 1035;
inline constexpr int IDC_TUNING = 1036;
inline constexpr int IDC_CAPO = 1037;
inline constexpr int IDC_PREVIOUS = 1038;
inline constexpr int IDC_NEXT = 1039;
inline constexpr int IDC_VOICING_POSITION = 1040;
inline constexpr int IDC_SHAPE = 1041;
inline constexpr int IDC_SHAPE_NAMES = 1042;
inline constexpr int IDC_PLAY_REASON = 1043;
