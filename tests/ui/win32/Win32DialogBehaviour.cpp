// The dialog behaviour, owner-drawing and owner-drawn input suites on the USER32 backend (Windows,
// or Wine), the owner-drawing one once more with shapes in plain GDI, as where
// gdiplus.dll cannot be loaded.

#include "Win32Harness.h"

#include "../DialogBehaviourTest.h"
#include "../OwnerDrawInputTest.h"
#include "../OwnerDrawTest.h"

namespace {

BackendHarness& Harness()
{
    Win32Harness::DrawShapesWithoutGdiplus(false);
    return Win32Harness::Get();
}

BackendHarness& HarnessWithoutGdiplus()
{
    Win32Harness::DrawShapesWithoutGdiplus(true);
    return Win32Harness::Get();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, DialogBehaviourTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Win32, OwnerDrawTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Win32, OwnerDrawInputTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Win32PlainGdi, OwnerDrawTest, ::testing::Values(&HarnessWithoutGdiplus),
                         HarnessName);
