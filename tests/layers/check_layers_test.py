#!/usr/bin/env python3
"""tools/check-layers on small trees made for each case: what it must refuse
and what it must let through, and the real tree passes."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOP = pathlib.Path(__file__).resolve().parents[2]
CHECKER = TOP / "tools" / "check-layers"

# A tree that keeps every rule: each floor including what it may.
GOOD = {
    "ini/IniDocument.cpp": '#include "ini/IniDocument.h"\n#include <windows.h>\n',
    "text/ShownText.cpp": '#include "text/ShownText.h"\n#include <string>\n',
    "chords/ChordLookup.cpp": '#include "ini/IniDocument.h"\n#include "text/ShownText.h"\n#include "ChordLookup.h"\n',
    "sound/StrumChord.cpp": '#include "chords/TabString.h"\n',
    "sound/output/PulseSoundOutput.cpp": '#include "sound/WaveImage.h"\n#include <pulse/stream.h>\n',
    "framework/Wnd.cpp": '#include "framework/Wnd.h"\n#include "text/ShownText.h"\n',
    "platform/ExecutablePath.cpp": '#include "platform/ExecutablePath.h"\n#include <windows.h>\n',
    "platform/SystemLibrary.cpp": '#include "platform/SystemLibrary.h"\n',
    "sound/output/Win32SoundOutput.cpp": '#include "platform/SystemLibrary.h"\n#include <mmsystem.h>\n',
    "framework/win32/Win32Gdiplus.cpp": '#include "framework/win32/Win32Headers.h"\n#include "platform/SystemLibrary.h"\n',
    "platform/CMakeLists.txt": "add_library(fretlore_platform STATIC ExecutablePath.cpp)\n",
    "framework/qt/QtBackend.cpp": '#include "framework/qt/QtBackend.h"\n#include "../Wnd.h"\n#include <QtWidgets/QWidget>\n',
    "res/FretloreResources.cpp": '#include "framework/ResourceSource.h"\n#include "chords/ChordCatalogue.h"\n',
    "ui/FretloreDlg.cpp": '#include "res/ResourceIds.h"\n#include "sound/output/SoundOutput.h"\n#include "framework/Dialog.h"\n',
    "app/main.cpp": '#include "ui/FretloreDlg.h"\n#include "framework/qt/QtBackend.h"\n',
    "framework/CMakeLists.txt": "add_library(fretlore_framework STATIC Wnd.cpp)\n"
                                "target_link_libraries(fretlore_framework PUBLIC fretlore_text fretlore_platform)\n",
    "text/CMakeLists.txt": "add_library(fretlore_text STATIC ShownText.cpp)\n",
    "sound/output/CMakeLists.txt": "add_library(fretlore_sound_output STATIC PulseSoundOutput.cpp)\n",
    "ui/CMakeLists.txt": "add_library(fretlore_dialogs STATIC FretloreDlg.cpp)\n"
                         "target_link_libraries(fretlore_dialogs PUBLIC fretlore_framework fretlore_sound_output)\n",
}

# Each case: the file added to the good tree, its text, and what the report names.
CLIMBING = [
    ("chords/Bad.cpp", '#include "ui/FretloreDlg.h"\n', 'chords/Bad.cpp:1: chords/ includes "ui/FretloreDlg.h"'),
    ("ini/Bad.cpp", '\n#include "text/ShownText.h"\n', "ini/Bad.cpp:2: ini/"),
    ("sound/Bad.cpp", '#include "sound/output/SoundOutput.h"\n', "sound/Bad.cpp:1: sound/"),
    ("framework/Bad.cpp", '#include "sound/output/SoundOutput.h"\n', "framework/Bad.cpp:1: framework/"),
    ("framework/Bad2.cpp", '#include "chords/ChordCatalogue.h"\n', "framework/Bad2.cpp:1: framework/"),
    ("framework/Bad3.cpp", '#include "framework/win32/Win32Headers.h"\n', "backend header"),
    ("res/Bad.cpp", '#include "ui/FretloreDlg.h"\n', "res/Bad.cpp:1: res/"),
    ("res/Bad2.cpp", '#include "app/FretloreApp.h"\n', "res/Bad2.cpp:1: res/"),
    ("ui/Bad.cpp", '#include "framework/qt/QtBackend.h"\n', "ui/Bad.cpp:1: ui/ includes the backend header"),
    ("ui/Bad2.cpp", "#include <QtWidgets/QWidget>\n", "ui/Bad2.cpp:1: ui/ includes the platform's"),
    ("chords/Bad2.cpp", "#include <windows.h>\n", "chords/Bad2.cpp:1: chords/ includes the platform's"),
    ("framework/qt/Bad.cpp", '#include "framework/win32/Win32Headers.h"\n', "backend header"),
    ("chords/sub/Bad.cpp", '#include "../../ui/FretloreDlg.h"\n', "chords/sub/Bad.cpp:1: chords/"),
    ("platform/Bad.cpp", '#include "framework/Wnd.h"\n', "platform/Bad.cpp:1: platform/"),
    ("platform/Bad2.cpp", '#include "text/ShownText.h"\n', "platform/Bad2.cpp:1: platform/"),
    ("chords/Bad3.cpp", '#include "platform/ExecutablePath.h"\n', "chords/Bad3.cpp:1: chords/"),
    ("sound/Bad2.cpp", '#include "platform/SystemLibrary.h"\n', "sound/Bad2.cpp:1: sound/"),
    ("framework/Bad4.cpp", "#include <windows.h>\n", "framework/Bad4.cpp:1: framework/ includes the platform's"),
    ("platform/CMakeLists.txt",
     "add_library(fretlore_platform STATIC ExecutablePath.cpp)\n"
     "target_link_libraries(fretlore_platform PUBLIC fretlore_text)\n",
     "platform/CMakeLists.txt: fretlore_platform links fretlore_text"),
    ("framework/win32/CMakeLists.txt",
     "add_library(fretlore_framework_win32 OBJECT Win32Backend.cpp)\n"
     "target_link_libraries(fretlore_framework_win32 PUBLIC fretlore_framework\n  fretlore_sound_output)\n",
     "framework/win32/CMakeLists.txt: fretlore_framework_win32 links fretlore_sound_output"),
]


def run(top):
    return subprocess.run([sys.executable, str(CHECKER), str(top)], capture_output=True, text=True)


def make_tree(folder, files):
    for name, text in files.items():
        path = pathlib.Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            make_tree(folder, GOOD)
            result = run(folder)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_climbing_include_or_link_fails_and_is_named(self):
        for name, text, named in CLIMBING:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as folder:
                make_tree(folder, {**GOOD, name: text})
                result = run(folder)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(named, result.stderr)
                self.assertEqual(result.stderr.count("\n"), 2, result.stderr)  # that one, and the summary

    def test_the_project_keeps_its_layers(self):
        result = run(TOP)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
