// The dialog behaviour suite on the Qt backend.

#include "QtHarness.h"

#include "../DialogBehaviourTest.h"

namespace {

BackendHarness& Harness()
{
    return QtHarness::Get();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Qt, DialogBehaviourTest, ::testing::Values(&Harness), HarnessName);
