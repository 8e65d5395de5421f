#pragma once
// The --help texts of tvcfont and of each command, and the --version line.

#include <QString>

namespace tvc {

QString general_help_text();
QString convert_help_text();
QString preview_help_text();
QString info_help_text();
QString check_help_text();
QString version_text();

} // namespace tvc
