// The dialog behaviour and owner-drawing suites on the USER32 backend (Windows, or Wine).

#include "Win32Harness.h"

#include "../DialogBehaviourTest.h"
#include "../OwnerDrawTest.h"

namespace {

BackendHarness& Harness()
{
    return Win32Harness::Get();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Win32, DialogBehaviourTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Win32, OwnerDrawTest, ::testing::Values(&Harness), HarnessName);
