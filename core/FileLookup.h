#pragma once
// File names in the program folder are matched without regard to case, so a
// name written "Mode2.mid" finds the file stored as "mode2.mid".

#include <QString>

namespace polka {

// The path of the file or folder that `name` names inside `folder`, each part
// of a relative name ("Private/a.prv") matched without regard to case; an
// exact match wins over other spellings. Empty when nothing matches.
QString FindPathNoCase(const QString& folder, const QString& name);

// As FindPathNoCase, but falls back to folder + name when nothing matches, so
// the caller's open fails on the name it asked for.
QString PathNoCase(const QString& folder, const QString& name);

}  // namespace polka
