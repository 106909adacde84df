#pragma once

// The dialogs' behaviour as the user meets it, written once and run on every
// backend. A backend's test program instantiates the suite with a function
// that gives its harness (see tests/ui/qt/QtDialogBehaviour.cpp):
//
//   INSTANTIATE_TEST_SUITE_P(Qt, DialogBehaviourTest, ::testing::Values(&Harness), HarnessName);

#include "BackendHarness.h"
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using HarnessAccessor = BackendHarness& (*)();

class DialogBehaviourTest : public ::testing::TestWithParam<HarnessAccessor> {
protected:
    void SetUp() override { m_driver = std::make_unique<DialogDriver>(GetParam()()); }
    void TearDown() override { m_driver.reset(); }

    DialogDriver& Driver() { return *m_driver; }

private:
    std::unique_ptr<DialogDriver> m_driver;
};

// Names each instantiation's cases after its backend, and prints the
// parameter as that name.
std::string HarnessName(const ::testing::TestParamInfo<HarnessAccessor>& info);
void PrintTo(HarnessAccessor accessor, std::ostream* out);
