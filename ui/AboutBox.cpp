#include "ui/AboutBox.h"

#include "res/ResourceIds.h"

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutBox::~CAboutBox() = default;

const MessageMap* CAboutBox::GetMessageMap() const
{
    static const MessageMap map{&CDialog::GetThisMessageMap, {}};
    return &map;
}

void CAboutBox::DoDataExchange(CDataExchange*)
{
    // Nothing to bind and nothing to exchange.
}
