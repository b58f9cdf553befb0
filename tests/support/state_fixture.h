// The headless machine with the program's state as a fresh process finds it:
// each layer's tests pass that layer's reset (this library links only the
// platform).
#pragma once

#include "support/headless_fixture.h"

template <void (*ResetState)()>
class StateTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetState();
  }
};
