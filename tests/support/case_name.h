#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// A parameterised test's name from its case's own `name`.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

}  // namespace test_support
