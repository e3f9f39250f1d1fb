#include "core/SireTable.h"

namespace polka {

void FillSireTables(SireTable&) {}

}  // namespace polka
