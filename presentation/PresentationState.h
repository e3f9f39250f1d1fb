#pragma once
// Program-wide state of the demo and the music room.

namespace polka {

struct PresentationState {};

}  // namespace polka
