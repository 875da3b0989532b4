#pragma once
// Where the program's own files (data/, fonts/, assets/) are: beside the
// executable in a build folder, under ../share/dazidez-kvz/ once installed,
// else in the XDG data folders (…/dazidez-kvz/<name>).
#include <QString>
#include <QStringList>

namespace Paths {

// The name of the program's folder under share/ and in the data folders.
inline constexpr char SHARE_NAME[] = "dazidez-kvz";

// The candidates for a resource folder, in the order they are tried.
QStringList resource_candidates(const QString& name);
// The first candidate that exists; the one beside the executable when none does.
QString resource_folder(const QString& name);
// True when the program runs from a build folder (its content beside it),
// not from an installation: developer hints are for that case only.
bool runs_from_build();

}  // namespace Paths
