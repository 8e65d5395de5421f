#pragma once
// The two commands of tvcfont and the dispatch from a command line to them.

#include "cli/command_line.h"
#include "cli/outcome.h"

#include <QStringList>

namespace tvc {

// Reads the input, then writes the output in the requested format.
Outcome run_convert(const ConvertRequest& request);

// Reads the font, then writes one scroller frame as a PNG picture.
Outcome run_preview(const PreviewRequest& request);

// The whole program short of printing: parse, then run the command.
Outcome run_tvcfont(const QStringList& arguments);

} // namespace tvc
