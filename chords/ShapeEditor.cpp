/*
 * Keeps one editable shape with a cursor over it, and puts the shape and each change into words.
 * The shape has one fret per string of the tuning from construction on, and no method changes that
 * count. Cursor moves go through rows, which RowOf and FretOfRow convert to and from frets, so the
 * cursor stays above the nut or on a shown fret. The Spoken methods read the current state, so
 * SpokenChange must be called after the edit it describes.
 */
#include "chords/ShapeEditor.h"

#include "chords/ChordToneSet.h"
#include "chords/DiagramSpeech.h"
#include "chords/TabString.h"

#include <algorithm>
#include <utility>

ShapeEditor::ShapeEditor(Tuning tuning, int capo)
    : m_tuning(std::move(tuning)), m_capo(capo), m_shape(m_tuning.notes.size(), 0)
{}

bool ShapeEditor::SetShape(const Frets& shape)
{
    if (shape.size() != m_shape.size()) {
        return false;
    }
    const bool playable = std::all_of(shape.begin(), shape.end(), [](int fret) {
        return fret == TabString::kMuted || (fret >= 0 && fret <= TabString::kHighestFret);
    });
    if (!playable) {
        return false;
    }
    m_shape = shape;
    return true;
}

void ShapeEditor::SetShownFrets(int first, int last)
{
    // `first` is settled before it serves as the lower bound for `last`: a request for 5 to 3
    // shows fret 5 alone.
    m_firstShown = std::clamp(first, 1, TabString::kHighestFret);
    m_lastShown = std::clamp(last, m_firstShown, TabString::kHighestFret);
    // Places the cursor again within the new range: with frets 5 to 8 shown, a cursor on fret 2
    // goes to 5, while one above the nut stays there.
    MoveCursorTo(m_cursor.string, m_cursor.fret);
}

int ShapeEditor::RowOf(int fret) const
{
    if (fret <= 0) {
        return 0;
    }
    // With frets 5 to 8 shown, fret 7 is row 3, and fret 2 is pulled to row 1.
    return std::clamp(fret, m_firstShown, m_lastShown) - m_firstShown + 1;
}

int ShapeEditor::FretOfRow(int row) const
{
    return row == 0 ? 0 : m_firstShown + row - 1;
}

void ShapeEditor::MoveCursor(int strings, int rows)
{
    if (Strings() == 0) {
        return;
    }
    // Summed in long long: a count from anywhere must not overflow.
    const long long string = static_cast<long long>(m_cursor.string) + strings;
    const long long row = static_cast<long long>(RowOf(m_cursor.fret)) + rows;
    m_cursor.string = static_cast<int>(std::clamp<long long>(string, 0, Strings() - 1));
    m_cursor.fret = FretOfRow(static_cast<int>(std::clamp<long long>(row, 0, Rows() - 1)));
}

void ShapeEditor::MoveCursorTo(int string, int fret)
{
    m_cursor.string = Strings() == 0 ? 0 : std::clamp(string, 0, Strings() - 1);
    // Going to a row and back snaps the fret to the nearest one shown.
    m_cursor.fret = FretOfRow(RowOf(fret));
}

bool ShapeEditor::SetOrClear(int string, int fret)
{
    if (!HasString(string) || fret < 1 || fret > TabString::kHighestFret) {
        return false;
    }
    int& current = m_shape[static_cast<std::size_t>(string)];
    current = current == fret ? 0 : fret;
    return true;
}

bool ShapeEditor::CycleOpenMuted(int string)
{
    if (!HasString(string)) {
        return false;
    }
    int& current = m_shape[static_cast<std::size_t>(string)];
    // A fretted string becomes open first, so muting it from fret 3 takes two calls.
    current = current == 0 ? TabString::kMuted : 0;
    return true;
}

bool ShapeEditor::PressAtCursor()
{
    return m_cursor.fret == 0 ? CycleOpenMuted(m_cursor.string) : SetOrClear(m_cursor.string, m_cursor.fret);
}

std::vector<std::string> ShapeEditor::Names() const
{
    return NamesOfShape(m_shape, m_tuning, m_capo);
}

std::string ShapeEditor::TabText() const
{
    return FretsText(m_shape);
}

std::string ShapeEditor::StringName(int string) const
{
    if (!HasString(string) || m_tuning.notes.size() != m_shape.size()) {
        return {};
    }
    const int note = m_tuning.notes[static_cast<std::size_t>(string)];
    const std::string name = PitchClassName(note % 12, m_tuning.flats);
    // The strings that share this letter, by pitch: the lowest is "low",
    // the highest "high", any between "middle".
    int lower = 0;
    int higher = 0;
    for (std::size_t other = 0; other < m_tuning.notes.size(); ++other) {
        const int otherNote = m_tuning.notes[other];
        // Equal remainders mean the same letter in different octaves: 40 and 64 both leave 4, so
        // 40 is named "low" and 64 "high".
        if (static_cast<int>(other) == string || otherNote % 12 != note % 12) {
            continue;
        }
        // A unison pair (a twelve-string's course) is told apart by its order.
        if (otherNote < note || (otherNote == note && static_cast<int>(other) < string)) {
            ++lower;
        } else {
            ++higher;
        }
    }
    if (lower == 0 && higher == 0) {
        return name;
    }
    return (lower == 0 ? "low " : higher == 0 ? "high " : "middle ") + name;
}

std::string ShapeEditor::SpokenString(int string) const
{
    if (!HasString(string)) {
        return {};
    }
    const int fret = m_shape[static_cast<std::size_t>(string)];
    const std::string state = fret == TabString::kMuted ? "muted"
                              : fret == 0               ? "open"
                                                        : "fret " + std::to_string(fret);
    return StringName(string) + " string " + state;
}

std::string ShapeEditor::SpokenChord() const
{
    const std::vector<std::string> names = Names();
    return names.empty() ? "no chord" : SpokenChordName(names.front());
}

std::string ShapeEditor::SpokenChange(int string) const
{
    if (!HasString(string)) {
        return {};
    }
    return SpokenString(string) + "; now " + SpokenChord();
}

std::string ShapeEditor::SpokenCursor() const
{
    if (!HasString(m_cursor.string)) {
        return {};
    }
    const std::string string = StringName(m_cursor.string) + " string ";
    const int fret = m_shape[static_cast<std::size_t>(m_cursor.string)];
    if (m_cursor.fret == 0) {
        return string + "above the nut, " +
               (fret == TabString::kMuted ? "muted"
                : fret == 0               ? "open"
                                          : "fretted at " + std::to_string(fret));
    }
    // Compares with the cursor's own fret, so a string held at fret 2 reads "fret 3, not pressed"
    // when the cursor is on 3.
    return string + "fret " + std::to_string(m_cursor.fret) +
           (fret == m_cursor.fret ? ", pressed" : ", not pressed");
}
