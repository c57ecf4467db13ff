#include <gtest/gtest.h>

#include <cstdlib>

// A test that saves waits for the page's flush, which Asyncify does by unwinding main to the event
// loop and back: what main returns then reaches no one, so the result leaves through exit.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::exit(RUN_ALL_TESTS());
}
