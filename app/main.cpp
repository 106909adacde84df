// Fretlore's entry point. The command line is not read: the program takes no
// options, and none reach the toolkit either.

#include "app/FretloreMain.h"
#include "platform/ExecutablePath.h"

int main()
{
    return FretloreMain(ExecutablePath());
}
