#pragma once
// Program-wide state of the breeding and training career.

namespace polka {

struct CareerState {};

}  // namespace polka
