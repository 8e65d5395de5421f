#pragma once
// The commands of tvcfont and the dispatch from a command line to them.

#include "cli/command_line.h"
#include "cli/outcome.h"

#include <QStringList>

namespace tvc {

// Reads each input, then writes its output in the requested format.
Outcome run_convert(const ConvertRequest& request);

// Reads the font, then writes one scroller frame as a PNG picture.
Outcome run_preview(const PreviewRequest& request);

// What the file holds, and which TVC characters it lacks; writes nothing.
Outcome run_info(const InfoRequest& request);

// The checks of a finished font, one line per failure; status 1 on any.
Outcome run_check(const CheckRequest& request);

// The whole program short of printing: parse, then run the command.
Outcome run_tvcfont(const QStringList& arguments);

} // namespace tvc
