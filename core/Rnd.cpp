/*
 * Hands out scripted draws in order, throwing once the list runs out.
 */
#include "core/Rnd.h"

#include <stdexcept>

namespace polka {

double ScriptedRnd::Next() {
    if (next_ >= draws_.size())
        throw std::out_of_range("ScriptedRnd: more draws taken than scripted");
    return draws_[next_++];
}

}  // namespace polka
