#include <gtest/gtest.h>
#include "model/neuron.h"
TEST(Neuron, Placeholder) {}
