/*
 * Keeps the module record static, so the pointer given to AfxWinMain stays valid.
 */
#include "app/FretloreMain.h"

#include "framework/Afx.h"
#include "res/FretloreResources.h"

#include <utility>

int FretloreMain(std::string executablePath)
{
    static const ModuleInstance module{std::move(executablePath), &FretloreResources::Get()};
    return AfxWinMain(&module);
}
