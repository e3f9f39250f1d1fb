#pragma once
// Program-wide state of the breeding and training career.

#include <cstdint>

namespace polka {

struct CareerState {
    std::uint8_t bytMATING = 0;  // 1 while a cross is being chosen; ending a mode clears it
};

}  // namespace polka
