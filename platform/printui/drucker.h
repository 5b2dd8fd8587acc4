// The printers of the system.
#pragma once

namespace print {

// Whether a real printer is installed; print-to-PDF queues do not count.
bool printerPresent();

}  // namespace print
