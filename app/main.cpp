// Fretlore's entry point. The command line is not read: the program takes no
// options, and none reach the toolkit either.

#include "chords/ExecutablePath.h"
#include "ui/FretloreResources.h"
#include "ui/framework/Afx.h"

int main()
{
    static const ModuleInstance module{ExecutablePath(), &FretloreResources::Get()};
    return AfxWinMain(&module);
}
